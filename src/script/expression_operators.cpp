// The operators of the expression machine. A binary operator pops the top slot and combines
// it with the slot below (the left operand), leaving the result there. Integer arithmetic
// wraps modulo 2^64; division and remainder by zero give 0.

#include <cstring>

#include "script/expression_stack.h"
#include "script/state.h"

namespace {

// Slot indexes of a binary operator's two inputs. The right slot is already popped when the
// operator reads it, so it must be read before anything new is pushed.
struct Operands {
    uint16_t mLeft;
    uint16_t mRight;
};

// Lowers the stack by one slot, not two: with mTop 3 it leaves mTop 2, mRight 2 and mLeft 1, so
// the slot that receives the result is already the top one. With too few operands it returns false
// and the stack stays as it was.
bool TakeTwo(Operands& o) {
    if (!NeedOperands(2)) return false;
    o.mRight = --g_Expr.mTop;
    o.mLeft = static_cast<uint16_t>(o.mRight - 1);
    return true;
}

// Clearing mStr is what turns the slot back into a number. The real half keeps its former value,
// so readers must pick the array that matches RealArithmetic().
void SetInt(uint16_t slot, int64_t v) {
    g_Expr.mStr[slot] = 0;
    g_Expr.mInt[slot] = v;
}

void SetReal(uint16_t slot, double v) {
    g_Expr.mStr[slot] = 0;
    g_Expr.mReal[slot] = v;
}

// The truth value must land in the array the current arithmetic reads next: 1.0 or 0.0 in mReal, 1
// or 0 in mInt.
void SetTruth(uint16_t slot, bool v) {
    if (RealArithmetic()) SetReal(slot, v ? 1.0 : 0.0);
    else SetInt(slot, v ? 1 : 0);
}

// Two comparisons instead of v != 0.0, so that NaN counts as false. Both zeros are false as well.
bool RealTrue(double v) { return v < 0.0 || v > 0.0; }

// Callers compute in unsigned, where overflow is defined to wrap, and return to signed here:
// INT64_MAX + 1 becomes INT64_MIN.
int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }

// An arithmetic operator on the numeric slots; under real arithmetic `realOp` may be null,
// which leaves the left operand as it is.
template <typename IntOp, typename RealOp>
int Arithmetic(IntOp intOp, RealOp realOp) {
    Operands o;
    if (!TakeTwo(o)) return -1;
    ExpressionMachine& m = g_Expr;
    if (RealArithmetic()) SetReal(o.mLeft, realOp(m.mReal[o.mLeft], m.mReal[o.mRight]));
    else SetInt(o.mLeft, intOp(m.mInt[o.mLeft], m.mInt[o.mRight]));
    return 0;
}

// An operator that exists only for integers: under real arithmetic it only pops.
template <typename IntOp>
int IntegerOnly(IntOp intOp) {
    Operands o;
    if (!TakeTwo(o)) return -1;
    // Under real arithmetic the left operand stays as the result, so 7.5 and 2.0 give 7.5.
    if (!RealArithmetic()) SetInt(o.mLeft, intOp(g_Expr.mInt[o.mLeft], g_Expr.mInt[o.mRight]));
    return 0;
}

// The comparison is a generic lambda because it is called with doubles or with int64_t values.
// Integers are not converted first, so values above 2^53 still compare exactly.
template <typename Compare>
int Comparison(Compare compare) {
    Operands o;
    if (!TakeTwo(o)) return -1;
    ExpressionMachine& m = g_Expr;
    bool result = RealArithmetic() ? compare(m.mReal[o.mLeft], m.mReal[o.mRight])
                                   : compare(m.mInt[o.mLeft], m.mInt[o.mRight]);
    SetTruth(o.mLeft, result);
    return 0;
}

// = and !: two strings compare byte for byte, one string is an error.
int Equality(bool wantEqual) {
    Operands o;
    if (!TakeTwo(o)) return -1;
    ExpressionMachine& m = g_Expr;
    bool leftText = m.mStr[o.mLeft] != 0, rightText = m.mStr[o.mRight] != 0;
    bool equal;
    if (leftText && rightText) equal = TextOf(o.mLeft) == TextOf(o.mRight);
    else if (leftText || rightText) return ExprError(160010);
    else if (RealArithmetic()) equal = m.mReal[o.mLeft] == m.mReal[o.mRight];
    else equal = m.mInt[o.mLeft] == m.mInt[o.mRight];
    // One test serves both operators: unequal values with wantEqual false give true. A NaN is
    // unequal even to itself, so = gives 0 and ! gives 1 for it.
    SetTruth(o.mLeft, equal == wantEqual);
    return 0;
}

}  // namespace

int OpNegate(const uint8_t*, uint32_t) {
    if (!NeedOperands(1)) return -1;
    uint16_t top = static_cast<uint16_t>(g_Expr.mTop - 1);
    // Negating a string succeeds and leaves the text unchanged.
    if (g_Expr.mStr[top] != 0) return 0;
    if (RealArithmetic()) g_Expr.mReal[top] = -g_Expr.mReal[top];
    else g_Expr.mInt[top] = Wrap(0u - static_cast<uint64_t>(g_Expr.mInt[top]));
    return 0;
}

int OpAdd(const uint8_t*, uint32_t) {
    ExpressionMachine& m = g_Expr;
    // The slots are inspected for strings before anything is popped. With fewer than two slots the
    // block is skipped and Arithmetic reports the damage.
    if (m.mTop >= 2) {
        uint16_t left = static_cast<uint16_t>(m.mTop - 2), right = static_cast<uint16_t>(m.mTop - 1);
        bool leftText = m.mStr[left] != 0, rightText = m.mStr[right] != 0;
        if (leftText && rightText) {
            // The right text is appended to the left one, which is the result.
            std::string& joined = m.mBuffers[m.mStr[left]];
            const std::string& appended = m.mBuffers[m.mStr[right]];
            // Only the appended part is counted here: "ab" + "cde" takes 3 more bytes. The check
            // comes before the append, so a refusal leaves the left text unchanged.
            if (!TakeTextBytes(appended.size())) return -1;
            joined += appended;
            // The left slot keeps its buffer number and now names the joined text. The right
            // text's buffer is not handed back, since mNextString stays as it is.
            --m.mTop;
            return 0;
        }
        if (leftText || rightText) return ExprError(160010);
    }
    return Arithmetic([](int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); },
                      [](double a, double b) { return a + b; });
}

int OpSub(const uint8_t*, uint32_t) {
    return Arithmetic([](int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); },
                      [](double a, double b) { return a - b; });
}

int OpMul(const uint8_t*, uint32_t) {
    return Arithmetic([](int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); },
                      [](double a, double b) { return a * b; });
}

int OpDiv(const uint8_t*, uint32_t) {
    // Integer quotients truncate toward zero, so -7 / 2 gives -3. INT64_MIN / -1 overflows in C++,
    // which is why -1 is handled by negation. The real test for 0.0 also matches -0.0.
    return Arithmetic(
        [](int64_t a, int64_t b) {
            if (b == 0) return int64_t{0};
            // The one quotient that does not fit wraps to itself.
            if (b == -1) return Wrap(0u - static_cast<uint64_t>(a));
            return a / b;
        },
        [](double a, double b) { return b == 0.0 ? 0.0 : a / b; });
}

int OpMod(const uint8_t*, uint32_t) {
    // A remainder by -1 is 0 for every left operand, and answering directly avoids INT64_MIN % -1,
    // which is undefined. The sign follows the left operand: -7 and 3 give -1.
    return IntegerOnly([](int64_t a, int64_t b) { return (b == 0 || b == -1) ? int64_t{0} : a % b; });
}

int OpEqual(const uint8_t*, uint32_t) { return Equality(true); }
int OpNotEqual(const uint8_t*, uint32_t) { return Equality(false); }
int OpGreater(const uint8_t*, uint32_t) {
    return Comparison([](auto a, auto b) { return a > b; });
}
int OpLess(const uint8_t*, uint32_t) {
    return Comparison([](auto a, auto b) { return a < b; });
}
int OpGreaterEqual(const uint8_t*, uint32_t) {
    return Comparison([](auto a, auto b) { return a >= b; });
}
int OpLessEqual(const uint8_t*, uint32_t) {
    return Comparison([](auto a, auto b) { return a <= b; });
}

// Both operands are already on the stack, so a false left side skips no evaluation. The result is
// a truth value: 6 and 4 give 1 here, but 4 in OpBitAnd.
int OpLogicalAnd(const uint8_t*, uint32_t) {
    Operands o;
    if (!TakeTwo(o)) return -1;
    ExpressionMachine& m = g_Expr;
    bool r = RealArithmetic() ? (RealTrue(m.mReal[o.mLeft]) && RealTrue(m.mReal[o.mRight]))
                              : (m.mInt[o.mLeft] != 0 && m.mInt[o.mRight] != 0);
    SetTruth(o.mLeft, r);
    return 0;
}

int OpLogicalOr(const uint8_t*, uint32_t) {
    Operands o;
    if (!TakeTwo(o)) return -1;
    ExpressionMachine& m = g_Expr;
    bool r = RealArithmetic() ? (RealTrue(m.mReal[o.mLeft]) || RealTrue(m.mReal[o.mRight]))
                              : (m.mInt[o.mLeft] != 0 || m.mInt[o.mRight] != 0);
    SetTruth(o.mLeft, r);
    return 0;
}

int OpBitAnd(const uint8_t*, uint32_t) {
    return IntegerOnly([](int64_t a, int64_t b) { return a & b; });
}
int OpBitOr(const uint8_t*, uint32_t) {
    return IntegerOnly([](int64_t a, int64_t b) { return a | b; });
}
int OpBitXor(const uint8_t*, uint32_t) {
    return IntegerOnly([](int64_t a, int64_t b) { return a ^ b; });
}

// Leaving the stack alone keeps the values on either side in separate slots, which OpClose later
// counts as separate subscripts.
int OpSeparator(const uint8_t*, uint32_t) { return 0; }

int OpUnknown(const uint8_t*, uint32_t) { return ExprError(900030); }
