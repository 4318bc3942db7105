#pragma once
// Texts joined with + prepared once for LET: each operand a literal, a text variable named
// plainly or an element of one named by subscripts the integer programs evaluate. A join reads
// the operands straight from the store into one buffer, without the machine's stack of texts;
// an evaluation that meets a variable of another type, a subscript outside its dimension or
// texts past the machine's limit is left to the machine, which then reports as it always does.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/prepared_expression.h"
#include "commands/prepared_value.h"

struct TextOperand {
    uint8_t mKind = 0;             // 0 literal, 1 variable, 2 element by subscripts
    std::string mLiteral;          // literal: its text
    uint32_t mLiteralCharge = 0;   // literal: what the machine charges for it
    uint32_t mVariable = 0;        // variable, element
    PreparedInt mElement;          // element: its flat index
    // An element by one subscript: the subscript, read by its form.
    bool mOneSubscript = false;
    PreparedValue mSubscript;
};

struct PreparedText {
    std::vector<TextOperand> mOperands;
    uint64_t mEpoch = 0;
    bool mBound = false;
};

// Prepares a value of expression type `type` that is such a join; false otherwise.
bool PrepareText(std::span<const uint8_t> bytes, uint8_t type, PreparedText& out);
// Prepares a condition that compares two such operands with = or !: `equal` tells which.
bool PrepareTextComparison(std::span<const uint8_t> bytes, uint8_t type, PreparedText& left, PreparedText& right,
                           bool& equal);

// The joined text into `out` (bound anew when the variable epoch has moved on), adding what the
// machine charges for it to `charge`; false when this evaluation needs the machine.
bool JoinText(PreparedText& text, const ExecContext& context, std::string& out, size_t& charge);
// The same for a text of one operand, read in place (valid until the store changes).
bool ReadText(PreparedText& text, const ExecContext& context, std::string_view& out, size_t& charge);
