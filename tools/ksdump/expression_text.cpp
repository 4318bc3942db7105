/*
 * Turns the postfix bytecode of an expression back into infix source text. ExpressionText reads
 * one instruction after another and keeps the finished pieces on a stack: operands are pushed as
 * text, and operators pop their operands and push the combined text. Each piece remembers how
 * tightly its outermost operator binds, so parentheses appear only where they are needed. Bytecode
 * that does not reduce to exactly one piece gives no text, and callers can fall back on HexBytes.
 */
#include "expression_text.h"

#include <bit>
#include <cstdio>
#include <vector>

#include "common/byte_reader.h"
#include "common/kbn_layout.h"
#include "common/sjis.h"
#include "shown_text.h"
#include "variable_names.h"

namespace ksdump {

namespace {

// Precedence of the text forms, as the source language parses them (higher binds tighter).
constexpr int kPrecedenceAtom = 100;
// Lies above the binary forms, which run from 1 to 9, so a negated sum becomes "-(a + b)" while a
// negated variable stays bare.
constexpr int kPrecedenceUnary = 90;

struct BinaryForm {
    uint8_t mOpcode;
    const char* mSymbol;
    int mPrecedence;
};

// An opcode that has neither a case in ExpressionText nor an entry here makes decoding fail.
constexpr BinaryForm kBinaryForms[] = {
    {kbn::kOpLogicalOr, "||", 1},    {kbn::kOpLogicalAnd, "&&", 2}, {kbn::kOpBitOr, "|", 3},
    {kbn::kOpBitXor, "^", 4},        {kbn::kOpBitAnd, "&", 5},      {kbn::kOpEqual, "==", 6},
    {kbn::kOpNotEqual, "!=", 6},     {kbn::kOpLess, "<", 7},        {kbn::kOpGreater, ">", 7},
    {kbn::kOpLessEqual, "<=", 7},    {kbn::kOpGreaterEqual, ">=", 7}, {kbn::kOpAdd, "+", 8},
    {kbn::kOpSub, "-", 8},           {kbn::kOpMul, "*", 9},         {kbn::kOpDiv, "/", 9},
    {kbn::kOpMod, "%", 9},
};

// A piece of finished text, or the marker of an open subscript list, for which only mVariable is
// filled in.
struct Item {
    std::string mText;
    int mPrecedence = kPrecedenceAtom;
    // An open subscript list: the variable it belongs to.
    bool mIsSubscriptStart = false;
    std::string mVariable;
};

std::string Parenthesize(const Item& item, int precedence) {
    return item.mPrecedence < precedence ? "(" + item.mText + ")" : item.mText;
}

std::string RealText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string text = buffer;
    // Keeps a whole number recognisable as a real: 3 becomes "3.0". The letters cover exponents
    // such as "1e+20" as well as "inf" and "nan", which stay as they are.
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

std::string VariableText(std::span<const uint8_t> operand) {
    // The operand is a marker byte and a number with its low byte first: 2c 01 is 44 + 256 = 300.
    // Three bytes are read unchecked, so callers test the length beforehand.
    uint16_t number = static_cast<uint16_t>(operand[1] | operand[2] << 8);
    std::string prefix = operand[0] == kbn::kMarkerHash ? "#" : operand[0] == kbn::kMarkerBackquote ? "`" : "";
    return prefix + VariableName(number);
}

}  // namespace

// The first byte is the delimiter, and the text runs to its next occurrence or to the end of the
// operand. An empty operand gives an empty text.
std::string DecodeStringOperand(std::span<const uint8_t> operand) {
    std::string text;
    if (operand.empty()) return text;
    uint8_t delimiter = operand[0];
    for (size_t i = 1; i < operand.size(); ++i) {
        uint8_t b = operand[i];
        if (b == delimiter) break;
        // Both bytes of a double-byte character are copied together, because the second can be 5c,
        // as in 83 5c, and would otherwise be taken for a backslash.
        if (IsSjisLeadByte(b) && i + 1 < operand.size()) {
            text += static_cast<char>(b);
            text += static_cast<char>(operand[++i]);
            continue;
        }
        if (b == '\\' && i + 1 < operand.size()) {
            uint8_t e = operand[++i];
            if (e == delimiter) break;
            // Apart from n and t, an escaped character stands for itself, so two backslashes give
            // one.
            text += e == 'n' ? '\n' : e == 't' ? '\t' : static_cast<char>(e);
            continue;
        }
        text += static_cast<char>(b);
    }
    return text;
}

std::string HexBytes(std::span<const uint8_t> bytes) {
    std::string out;
    char buffer[4];
    for (uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        if (!out.empty()) out += ' ';
        out += buffer;
    }
    return "<" + out + ">";
}

std::optional<std::string> ExpressionText(std::span<const uint8_t> bytes) {
    ByteReader reader(bytes);
    std::vector<Item> stack;
    // Refuses to go past an open subscript marker, so an operator inside the brackets cannot take
    // an operand from outside them.
    auto pop = [&](Item& out) {
        if (stack.empty() || stack.back().mIsSubscriptStart) return false;
        out = std::move(stack.back());
        stack.pop_back();
        return true;
    };
    while (!reader.AtEnd()) {
        // An instruction is an opcode byte, a 16-bit operand length and the operand itself; one
        // that is cut off ends the decoding.
        uint8_t opcode = reader.U8();
        uint16_t length = reader.U16();
        std::span<const uint8_t> operand = reader.Take(length);
        if (!reader.Ok()) return std::nullopt;
        ByteReader value(operand);
        Item item;
        switch (opcode) {
            case kbn::kOpInt8: item.mText = std::to_string(value.I8()); break;
            case kbn::kOpInt16: item.mText = std::to_string(value.I16()); break;
            case kbn::kOpInt32: item.mText = std::to_string(value.I32()); break;
            case kbn::kOpInt64: item.mText = std::to_string(value.I64()); break;
            case kbn::kOpReal: item.mText = RealText(value.F64()); break;
            case kbn::kOpString: item.mText = QuoteText(DecodeStringOperand(operand)); break;
            case kbn::kOpVariable:
            case kbn::kOpWhole:
                if (length != kbn::kVariableOperandSize) return std::nullopt;
                item.mText = VariableText(operand) + (opcode == kbn::kOpWhole ? "[]" : "");
                break;
            case kbn::kOpSubscript:
                if (length != kbn::kVariableOperandSize) return std::nullopt;
                item.mIsSubscriptStart = true;
                item.mVariable = VariableText(operand);
                // The marker stays on the stack until kOpClose. The continue skips the common push
                // at the end of the loop, which would add the item twice.
                stack.push_back(std::move(item));
                continue;
            case kbn::kOpClose: {
                std::vector<std::string> subscripts;
                // The last subscript comes off first, so each one goes in at the front: marker a,
                // then 1, then 2 gives "a[1, 2]".
                while (!stack.empty() && !stack.back().mIsSubscriptStart) {
                    subscripts.insert(subscripts.begin(), stack.back().mText);
                    stack.pop_back();
                }
                if (stack.empty() || subscripts.empty()) return std::nullopt;
                item.mText = stack.back().mVariable + "[";
                for (size_t k = 0; k < subscripts.size(); ++k) item.mText += (k ? ", " : "") + subscripts[k];
                item.mText += "]";
                stack.pop_back();
                break;
            }
            case kbn::kOpNegate:
            case kbn::kOpToString:
            case kbn::kOpToNumber: {
                Item operandItem;
                if (!pop(operandItem)) return std::nullopt;
                if (opcode == kbn::kOpNegate) {
                    item.mText = "-" + Parenthesize(operandItem, kPrecedenceUnary);
                    item.mPrecedence = kPrecedenceUnary;
                } else {
                    item.mText = std::string(opcode == kbn::kOpToString ? "str(" : "num(") + operandItem.mText + ")";
                }
                break;
            }
            // Nothing to do: subscripts already lie on the stack as separate items.
            case kbn::kOpSeparator: continue;
            default: {
                const BinaryForm* form = nullptr;
                for (const BinaryForm& f : kBinaryForms)
                    if (f.mOpcode == opcode) form = &f;
                // The right operand was pushed last and comes off first. For a, b, c and two
                // subtractions, "b - c" is the right operand of the second one; its precedence 8
                // is below 9, which gives "a - (b - c)".
                Item right, left;
                if (!form || length != 0 || !pop(right) || !pop(left)) return std::nullopt;
                // Left-associative: the right operand needs parentheses at equal precedence.
                item.mText = Parenthesize(left, form->mPrecedence) + " " + form->mSymbol + " " +
                             Parenthesize(right, form->mPrecedence + 1);
                item.mPrecedence = form->mPrecedence;
                break;
            }
        }
        // Catches a number whose operand is too short for its type; the other cases do not read
        // from value.
        if (!value.Ok()) return std::nullopt;
        stack.push_back(std::move(item));
    }
    // An empty expression, leftover operands and an unclosed subscript list all end here without a
    // text.
    if (stack.size() != 1 || stack.back().mIsSubscriptStart) return std::nullopt;
    return stack.back().mText;
}

}  // namespace ksdump
