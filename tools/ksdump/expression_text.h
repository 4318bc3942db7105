#pragma once
// Turns the postfix instructions of a compiled expression back into infix text, the way the
// source language writes it. Expressions that do not form one well-made value (an unknown
// opcode, an operand that runs past the end, a stack that does not come out at one value)
// give no text; the caller then shows the bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ksdump {

std::optional<std::string> ExpressionText(std::span<const uint8_t> bytes);

// The bytes as hexadecimal, for expressions that give no text.
std::string HexBytes(std::span<const uint8_t> bytes);

// The text of a string literal's operand ('M'): the bytes the engine makes of it.
std::string DecodeStringOperand(std::span<const uint8_t> operand);

}  // namespace ksdump
