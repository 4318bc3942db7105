// Constants, string literals and the conversions between numbers and texts.

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/sjis.h"
#include "script/expression.h"
#include "script/expression_stack.h"
#include "script/state.h"
#include "script/truncate.h"

namespace {

// Assembles the operand low byte first, so 34 12 (hex) becomes 0x1234 whatever the host's byte
// order or alignment. Callers check the length beforehand, and width must not exceed 8.
uint64_t OperandValue(const uint8_t* operand, uint32_t width) {
    uint64_t v = 0;
    for (uint32_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(operand[i]) << (8 * i);
    return v;
}

// The -1 for any other character is what ends the digit run in ConvertText.
int HexDigit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The slot at `top` becomes the number `text` spells: 0 ok, -1 failed.
int ConvertText(const char* text, size_t length, uint16_t top) {
    ExpressionMachine& m = g_Expr;
    bool real = false;
    int64_t integer = 0;
    double value = 0.0;
    // Tested before the character check below, which would refuse the x. Only a lower-case x is
    // accepted, though the digits may have either case: "0x1F" gives 31, and "0x10g" stops at the
    // g and gives 16.
    if (length >= 2 && text[0] == '0' && text[1] == 'x') {
        size_t digits = 0;
        uint64_t v = 0;
        while (2 + digits < length && HexDigit(static_cast<uint8_t>(text[2 + digits])) >= 0) {
            v = (v << 4) | static_cast<uint64_t>(HexDigit(static_cast<uint8_t>(text[2 + digits])));
            ++digits;
        }
        // Too few or too many digits fails the evaluation without a message.
        if (digits < 1 || digits > 16) return -1;
        // Sixteen digits fill all 64 bits, so sixteen f digits give -1.
        integer = static_cast<int64_t>(v);
    } else {
        for (size_t i = 0; i < length; ++i) {
            char c = text[i];
            if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return ExprError(108210);
            if (c == '.') real = true;
        }
        // strtod reads up to a zero byte rather than `length`, so the text must be zero-ended;
        // OpToNumber passes c_str(). In the integer branch "12-3" gives 12, and an empty text
        // gives 0.
        if (real) {
            value = std::strtod(text, nullptr);
        } else {
            // A leading minus, then the digits up to the first other character; wraps modulo 2^64.
            size_t i = 0;
            bool negative = length > 0 && text[0] == '-';
            if (negative) i = 1;
            uint64_t v = 0;
            for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10u + static_cast<uint64_t>(text[i] - '0');
            integer = static_cast<int64_t>(negative ? 0u - v : v);
        }
    }
    // Reached only after a successful parse, so a failed conversion leaves the slot a string.
    m.mStr[top] = 0;
    if (RealArithmetic()) {
        m.mReal[top] = real ? value : static_cast<double>(integer);
        m.mInt[top] = 0;
    } else {
        m.mInt[top] = real ? TruncateToInt64(value) : integer;
        m.mReal[top] = 0.0;
    }
    return 0;
}

}  // namespace

// The cast to a signed type before widening extends the sign, so the byte FF pushes -1. The 16-bit
// and 32-bit handlers do the same.
int OpInt8(const uint8_t* operand, uint32_t length) {
    if (length < 1) return ExprDamaged();
    return PushNumber(static_cast<int8_t>(operand[0]));
}

int OpInt16(const uint8_t* operand, uint32_t length) {
    if (length < 2) return ExprDamaged();
    return PushNumber(static_cast<int16_t>(OperandValue(operand, 2)));
}

int OpInt32(const uint8_t* operand, uint32_t length) {
    if (length < 4) return ExprDamaged();
    return PushNumber(static_cast<int32_t>(OperandValue(operand, 4)));
}

int OpInt64(const uint8_t* operand, uint32_t length) {
    if (length < 8) return ExprDamaged();
    return PushNumber(static_cast<int64_t>(OperandValue(operand, 8)));
}

int OpReal(const uint8_t* operand, uint32_t length) {
    if (length < 8) return ExprDamaged();
    // The eight bytes are the bit pattern of a double and are reinterpreted, not converted. Inside
    // a subscript PushNumberReal then truncates the value to an integer.
    return PushNumberReal(std::bit_cast<double>(OperandValue(operand, 8)));
}

// The first byte is the delimiter, so the operand must hold at least one byte. The text runs to
// the next delimiter, a zero byte or the end of the operand, whichever comes first, and is
// appended to `out`.
void DecodeStringLiteral(const uint8_t* operand, uint32_t length, std::string& out) {
    uint8_t delimiter = operand[0];
    auto put = [&](uint8_t c) {
        // The text is zero-ended, so a zero byte inside it ends it.
        if (c == 0) return false;
        out.push_back(static_cast<char>(c));
        return true;
    };
    for (uint32_t i = 1; i < length; ++i) {
        uint8_t c = operand[i];
        if (c == delimiter) break;
        // The backslash is dropped and the next byte stands for itself unless it is n or t, so two
        // backslashes give one. A backslash in the operand's last byte has nothing to escape and
        // is kept.
        if (c == '\\' && i + 1 < length) {
            c = operand[++i];
            if (c == delimiter) break;
            if (c == 'n') c = 10;
            else if (c == 't') c = 9;
        }
        if (!put(c)) break;
        // The second byte of a Shift-JIS character may equal a backslash or the delimiter, as in
        // 83 5C (hex). Copying it along with its lead byte keeps the loop from interpreting it.
        if (IsSjisLeadByte(c) && i + 1 < length && !put(operand[++i])) break;
    }
}

int OpStringLiteral(const uint8_t* operand, uint32_t length) {
    if (length < 1) return ExprDamaged();
    // The text is never longer than its operand.
    if (!TakeTextBytes(length - 1)) return -1;
    std::string* out = PushStringBuffer();
    if (out == nullptr) return -1;
    DecodeStringLiteral(operand, length, *out);
    return 0;
}

int OpToString(const uint8_t*, uint32_t) {
    if (!NeedOperands(1)) return -1;
    ExpressionMachine& m = g_Expr;
    uint16_t top = static_cast<uint16_t>(m.mTop - 1);
    if (m.mStr[top] != 0) return 0;
    char text[400];
    int n = RealArithmetic() ? std::snprintf(text, sizeof text, "%f", m.mReal[top])
                             : std::snprintf(text, sizeof text, "%lld", static_cast<long long>(m.mInt[top]));
    // snprintf returns the length the full text needs, so a value of 400 or more would mean the
    // text was cut.
    if (n < 0 || static_cast<size_t>(n) >= sizeof text) return ExprDamaged();
    // The text takes the number's slot.
    m.mTop = top;
    return PushString(text, static_cast<size_t>(n));
}

int OpToNumber(const uint8_t*, uint32_t) {
    if (!NeedOperands(1)) return -1;
    ExpressionMachine& m = g_Expr;
    uint16_t top = static_cast<uint16_t>(m.mTop - 1);
    if (m.mStr[top] == 0) return 0;
    // The reference points into the string's buffer, which ConvertText reads but does not change
    // while it rewrites the slot.
    const std::string& text = TextOf(top);
    return ConvertText(text.c_str(), text.size(), top);
}
