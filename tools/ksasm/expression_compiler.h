#pragma once
// Compiles an expression tree into the postfix instructions of the engine's expression machine
// and works out what the argument record needs to know about it: its static type, whether
// real arithmetic is wanted, and whether it is a plain constant text (a label name the
// loader can resolve).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "expression.h"

namespace ksasm {

struct VariableInfo {
    uint16_t mNumber = 0;
    uint8_t mType = 1;        // 1 integer, 2 real, 3 string
    size_t mDimCount = 0;
};

// Finds a declared variable by its source name; null when there is none.
using VariableLookup = std::function<const VariableInfo*(std::string_view name)>;

struct CompiledExpression {
    std::vector<uint8_t> mBytes;
    uint8_t mStaticType = 1;  // 1 integer, 2 real, 3 string
    bool mUsesReal = false;   // a real constant or variable outside subscripts
    bool mReadsVariables = false;
    bool mIsConstantString = false;  // nothing but one string literal
    std::string mConstantString;
    bool mIsVariable = false;        // a variable, element or whole variable (a target)
};

bool CompileExpression(const Expr& expr, const VariableLookup& lookup, CompiledExpression& out, std::string& error);

// The operand of the 'M' instruction for `text`: a delimiter byte that does not occur in it,
// the text with backslashes doubled (the bytes after a Shift-JIS lead byte are copied by the
// engine unexamined, so they stay as they are), and the delimiter again. False when the text
// cannot be written (it ends in a lone lead byte, or every possible delimiter occurs in it).
bool EncodeStringOperand(std::string_view text, std::vector<uint8_t>& operand, std::string& error);

// Appends one instruction (opcode, operand length, operand).
void AppendInstruction(std::vector<uint8_t>& out, uint8_t opcode, const std::vector<uint8_t>& operand);

// The prefix that chooses an expression type ("int:", "real:", "str:", "realstr:") at
// tokens[pos], which it passes: `type` receives the type, or 0 when there is no prefix. False
// with a message for an unknown word before a ":".
bool ParseTypePrefix(const std::vector<Token>& tokens, size_t& pos, uint8_t& type, std::string& error);

// The expression type an argument record gets when the source does not say: string
// arguments 3; others 3 for a text, 2 when real arithmetic is wanted, else 1.
uint8_t DefaultExpressionType(const CompiledExpression& expr, uint8_t valueKind);

}  // namespace ksasm
