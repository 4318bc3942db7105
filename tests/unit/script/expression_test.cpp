#include "script/expression.h"

#include <gtest/gtest.h>

#include <string>

#include "kbn_fixture.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/variable_store.h"

using namespace ex;

namespace {

class ExpressionTest : public ScriptFixture {
protected:
    int64_t Int(const Bytes& e, uint8_t type = 1) {
        int64_t v = -12345;
        EXPECT_TRUE(EvalInt(type, e.data(), e.size(), v));
        return v;
    }
    double Real(const Bytes& e) {
        double v = -12345.0;
        EXPECT_TRUE(EvalRealStrict(e.data(), e.size(), v));
        return v;
    }
    std::string Text(const Bytes& e, uint8_t type = 3) {
        std::string out;
        EXPECT_TRUE(EvalString(type, out, e.data(), e.size()));
        return out;
    }
    // Fails, and reports these numbers.
    std::vector<int32_t> Fails(const Bytes& e, uint8_t mode) {
        std::string out;
        int64_t i = 0;
        double r = 0;
        bool ok = mode == 1   ? EvalInt(1, e.data(), e.size(), i)
                  : mode == 2 ? EvalRealStrict(e.data(), e.size(), r)
                              : EvalString(mode, out, e.data(), e.size());
        EXPECT_FALSE(ok);
        return Reports();
    }
};

TEST_F(ExpressionTest, IntegerArithmeticEdges) {
    // Division by zero gives 0 for quotient and remainder. Quotients are cut toward zero and the
    // remainder takes the sign of the left operand: -7 / 2 is -3 with remainder -1. INT64_MIN / -1
    // doesn't fit in 64 bits and would be undefined in plain C++, so its fixed result needs a case
    // of its own, as does the sum that wraps. An empty expression is worth 0.
    struct Case {
        Bytes mExpr;
        int64_t mValue;
    } cases[] = {
        {B(7) + B(0) + Bin('/'), 0},
        {B(7) + B(0) + Bin('%'), 0},
        {B(-7) + B(2) + Bin('/'), -3},
        {B(-7) + B(2) + Bin('%'), -1},
        {B(7) + B(-2) + Bin('%'), 1},
        {L(INT64_MIN) + B(-1) + Bin('/'), INT64_MIN},
        {L(INT64_MIN) + B(-1) + Bin('%'), 0},
        {L(INT64_MAX) + B(1) + Bin('+'), INT64_MIN},
        {L(INT64_MIN) + Bin('R'), INT64_MIN},
        {F(2.9), 2},
        {F(-2.9), -2},
        {W(-300) + I(100000) + Bin('*'), -30000000},
        {B(6) + B(3) + Bin('A'), 2},
        {B(6) + B(3) + Bin('O'), 7},
        {B(6) + B(3) + Bin('^'), 5},
        {B(2) + B(3) + Bin('>'), 0},
        {B(2) + B(3) + Bin('<'), 1},
        {B(3) + B(3) + Bin('Z'), 1},
        {B(4) + B(3) + Bin('S'), 0},
        {B(2) + B(0) + Bin('&'), 0},
        {B(2) + B(0) + Bin('|'), 1},
        {B(1) + Bin(',') + B(2), 1},  // the result is slot 0
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Int(c.mExpr), c.mValue);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ExpressionTest, RealArithmeticEdges) {
    EXPECT_EQ(Real(F(7.0) + F(0.0) + Bin('/')), 0.0);
    // Under real arithmetic the remainder and the bit operators only pop.
    EXPECT_EQ(Real(F(7.5) + F(2.0) + Bin('%')), 7.5);
    EXPECT_EQ(Real(F(7.5) + F(2.0) + Bin('A')), 7.5);
    // The integer operands are pushed as reals, so the quotient keeps its fraction; integer mode
    // would give 1.
    EXPECT_EQ(Real(B(3) + B(2) + Bin('/')), 1.5);
    // Both operands count as true because they aren't zero. Cutting them to integers first would
    // turn 0.5 and -0.25 into 0 and the result into 0.
    EXPECT_EQ(Real(F(0.5) + F(-0.25) + Bin('&')), 1.0);
    // A mode-2 integer expression truncates when asked for an integer.
    EXPECT_EQ(Int(F(7.0) + F(2.0) + Bin('/'), 2), 3);
    // The value is far outside int64_t, and a plain C++ cast of it is undefined, so the expected
    // result is pinned down.
    EXPECT_EQ(Int(F(1e300), 2), INT64_MIN);
}

TEST_F(ExpressionTest, StringsConcatenateAndCompare) {
    EXPECT_EQ(Text(Str("abc") + Str("def") + Bin('+')), "abcdef");
    EXPECT_EQ(Int(Str("abc") + Str("abc") + Bin('=')), 1);
    EXPECT_EQ(Int(Str("abc") + Str("abd") + Bin('!')), 1);
    // A comparison of texts gives a number in the mode of the whole expression, so it is 1.0 in
    // real mode.
    EXPECT_EQ(Real(Str("abc") + Str("abc") + Bin('=')), 1.0);
    EXPECT_EQ(Fails(Str("abc") + B(1) + Bin('+'), 3), std::vector<int32_t>{160010});
    EXPECT_EQ(Fails(Str("abc") + B(1) + Bin('='), 1), std::vector<int32_t>{160010});
    // A number where a text is wanted gives the empty text.
    EXPECT_EQ(Text(B(5)), "");
}

TEST_F(ExpressionTest, Conversions) {
    // Sixteen hexadecimal digits fill all 64 bits, so all F's read as -1, in real mode too.
    // Hexadecimal reading stops at the first other character ("0x1fz" is 31), and decimal reading
    // stops at an inner minus ("12-3" is 12), but a letter after decimal digits fails, as the
    // checks after the table show.
    struct Case {
        std::string mText;
        int64_t mInt;
        double mReal;
    } cases[] = {
        {"0x10", 16, 16.0}, {"0xFFFFFFFFFFFFFFFF", -1, -1.0}, {"0x1fz", 31, 31.0}, {"12.5", 12, 12.5},
        {"-12", -12, -12.0}, {"", 0, 0.0},                    {"12-3", 12, 12.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Int(Str(c.mText) + Bin('i')), c.mInt) << c.mText;
        EXPECT_EQ(Real(Str(c.mText) + Bin('i')), c.mReal) << c.mText;
    }
    EXPECT_EQ(Fails(Str("12a") + Bin('i'), 1), std::vector<int32_t>{108210});
    EXPECT_EQ(Fails(Str("\x82\xa0") + Bin('i'), 1), std::vector<int32_t>{108210});
    // Hexadecimal texts of no or of more than 16 digits fail without a message.
    EXPECT_TRUE(Fails(Str("0x") + Bin('i'), 1).empty());
    EXPECT_TRUE(Fails(Str("0x11112222333344445") + Bin('i'), 1).empty());
    EXPECT_EQ(Text(B(-5) + Bin('s')), "-5");
    EXPECT_EQ(Text(F(1.5) + Bin('s'), 4), "1.500000");
    // INT64_MIN has no positive counterpart, so formatting by negating the value first would break
    // on it.
    EXPECT_EQ(Text(L(INT64_MIN) + Bin('s')), "-9223372036854775808");
}

TEST_F(ExpressionTest, StringLiteralEscapes) {
    EXPECT_EQ(Text(Str("a\\nb")), "a\nb");
    EXPECT_EQ(Text(Str("a\\tb")), "a\tb");
    // Before a character with no special meaning the backslash is simply dropped.
    EXPECT_EQ(Text(Str("a\\qb")), "aqb");
    EXPECT_EQ(Text(Str("a\\\\b")), "a\\b");
    // An escaped delimiter still ends the text; a trail byte that looks like "\" is kept.
    EXPECT_EQ(Text(Op('M', {'"', 'a', '\\', '"', 'b', '"'})), "a");
    // The bytes are 95 5C 78. In CP932 95 is a lead byte, so 5C is the second half of a character
    // and starts no escape.
    EXPECT_EQ(Text(Str("\x95\\x")), "\x95\\x");
    // The first byte of the operand sets the delimiter, so single quotes work like double ones.
    EXPECT_EQ(Text(Op('M', {'\'', 'x', 'y', '\''})), "xy");
}

TEST_F(ExpressionTest, ArraysAddressRowMajor) {
    DeclareIntVar(1005, {2, 3}, 0);
    // Element e holds 10 + e. With sizes {2, 3} the subscripts (i, j) lead to element i * 3 + j,
    // so (1, 2) is element 5 with 15, and (1.9, 1) is cut to (1, 1), element 4 with 14.
    for (int e = 0; e < 6; ++e) WriteInt(1005, e, 10 + e);
    EXPECT_EQ(Int(Sub(1005) + B(1) + B(2) + Close()), 15);
    EXPECT_EQ(ExprLastVariable(), 1005u);
    EXPECT_EQ(ExprLastElement(), 5);
    // A first subscript of 2 or -1 lies outside the size 2 and is refused; it may not run on into
    // other elements.
    EXPECT_EQ(Fails(Sub(1005) + B(2) + B(0) + Close(), 1), std::vector<int32_t>{107010});
    EXPECT_EQ(Fails(Sub(1005) + B(-1) + B(0) + Close(), 1), std::vector<int32_t>{107010});
    EXPECT_EQ(Fails(Sub(1005) + Str("x") + B(0) + Close(), 1), std::vector<int32_t>{160010});
    // Subscripts are integer arithmetic even in mode 2; the element is then pushed as a real.
    EXPECT_EQ(Real(Sub(1005) + F(1.9) + B(1) + Close()), 14.0);
    // Variable 1200 isn't declared, which has a report number of its own.
    EXPECT_EQ(Fails(Var(1200), 1), std::vector<int32_t>{108010});
}

TEST_F(ExpressionTest, ReferencesAndWholeVariables) {
    DeclareIntVar(1005, {10}, 3);
    // A reference packs the variable number into the upper 32 bits and the element into the lower
    // ones, so element 7 of variable 1005 is (1005 << 32) + 7.
    EXPECT_EQ(Int(Sub(1005, '#') + B(7) + Close()), (int64_t{1005} << 32) + 7);
    EXPECT_EQ(Int(Var(1005, '`')), int64_t{1005} << 32);
    EXPECT_EQ(ExprMarkerKind(), 1);
    EXPECT_EQ(Int(Var(49, '#')), 0);  // a marked system variable pushes 0
    EXPECT_EQ(Int(Whole(1005)), 0);
    EXPECT_TRUE(ExprWholeVariable());
    EXPECT_EQ(ExprLastVariable(), 1005u);
    // The declarations' reference-only evaluation pushes nothing and keeps the sizes.
    SetReferenceOnly(true);
    // Variable 1006 isn't declared at this point, yet nothing is reported: only its number and the
    // subscripts 4 and 5 are recorded.
    EXPECT_EQ(Int(Sub(1006) + B(4) + B(5) + Close()), 0);
    // The switch is global and would keep later evaluations from pushing values.
    SetReferenceOnly(false);
    EXPECT_EQ(ExprLastVariable(), 1006u);
    ASSERT_EQ(ExprSubscripts().size(), 2u);
    EXPECT_EQ(ExprSubscripts()[1], 5);
}

TEST_F(ExpressionTest, DereferencingVariables) {
    // Variables 50, 51 and 52 follow a reference given as their first subscript and read an
    // integer, real or text variable. Each is declared with the type it reads; 70 gives a number
    // about the variable referred to.
    DeclareIntVar(50, {1}, 0);
    DeclareRealVar(51, {1}, 0.0);
    DeclareStringVar(52, {1}, "");
    DeclareIntVar(70, {1}, 0);
    DeclareIntVar(1005, {4}, 0);
    WriteInt(1005, 2, 77);
    DeclareRealVar(1006, {2, 3}, 0.5);
    WriteReal(1006, 4, 2.75);
    DeclareStringVar(1007, {2}, "t");
    WriteString(1007, 1, "hello", 5);
    int64_t ref = int64_t{1005} << 32;
    // The element may come from the low half of the reference or from further subscripts: ref + 2
    // and ref with subscript 2 both reach element 2 of variable 1005.
    EXPECT_EQ(Int(Sub(50) + L(ref + 2) + Close()), 77);
    EXPECT_EQ(ExprLastVariable(), 1005u);
    EXPECT_EQ(ExprLastElement(), 2);
    EXPECT_EQ(Int(Sub(50) + L(ref) + B(2) + Close()), 77);
    EXPECT_EQ(Fails(Sub(50) + L(ref) + B(4) + Close(), 1), std::vector<int32_t>{107010});
    // Subscripts (1, 1) in sizes {2, 3} give element 4, where 2.75 was written.
    EXPECT_EQ(Real(Sub(51) + L(int64_t{1006} << 32) + B(1) + B(1) + Close()), 2.75);
    // 51 reads reals, and 1005 is an integer variable.
    EXPECT_EQ(Fails(Sub(51) + L(int64_t{1005} << 32) + B(1) + B(1) + Close(), 2), std::vector<int32_t>{107020});
    EXPECT_EQ(Text(Sub(52) + L((int64_t{1007} << 32) + 1) + Close()), "hello");
    EXPECT_EQ(Int(Sub(70) + L(int64_t{1006} << 32) + Close()), 2);
    EXPECT_EQ(Int(Sub(70) + L(int64_t{999} << 32) + Close()), 0);
}

TEST_F(ExpressionTest, LoadModeMarksVariablesNotConstant) {
    DeclareIntVar(1005, {1}, 4);
    SetLoadMode(true);
    // The flag is cleared first so that the checks below see only what these evaluations set.
    ClearExprNotConstant();
    EXPECT_EQ(Text(Str("abc")), "abc");
    EXPECT_FALSE(ExprNotConstant());
    // In load mode reading a variable makes the evaluation fail without a report and sets the flag
    // instead. The same bytes give "L4" once load mode is off.
    EXPECT_TRUE(Fails(Str("L") + Var(1005) + Bin('s') + Bin('+'), 3).empty());
    EXPECT_TRUE(ExprNotConstant());
    SetLoadMode(false);
    EXPECT_EQ(Text(Str("L") + Var(1005) + Bin('s') + Bin('+')), "L4");
}

TEST_F(ExpressionTest, LimitsFailWithADataError) {
    Bytes many;
    for (int i = 0; i < 1025; ++i) many = many + B(1);
    EXPECT_EQ(Fails(many, 1), std::vector<int32_t>{901040});
    Bytes strings;
    for (int i = 0; i < 1024; ++i) strings = strings + Str("x");
    EXPECT_EQ(Fails(strings, 3), std::vector<int32_t>{901040});
    Bytes levels;
    for (int i = 0; i < 129; ++i) levels = levels + Sub(1005);
    DeclareIntVar(1005, {1}, 0);
    EXPECT_EQ(Fails(levels, 1), std::vector<int32_t>{901040});
    // Operands that run past the expression, missing operands, stray closes.
    EXPECT_EQ(Fails(Bytes{'I', 4, 0, 1, 2}, 1), std::vector<int32_t>{901040});
    EXPECT_EQ(Fails(Op('I', {1, 2}), 1), std::vector<int32_t>{901040});
    EXPECT_EQ(Fails(B(1) + Bin('+'), 1), std::vector<int32_t>{901040});
    EXPECT_EQ(Fails(Close(), 1), std::vector<int32_t>{901040});
    EXPECT_EQ(Fails(Sub(1005) + Bin('+') + Close(), 1), std::vector<int32_t>{901040});
    EXPECT_EQ(Fails(Bin('?'), 1), std::vector<int32_t>{900030});
}

// Texts hold what the engine's variables give them: a message text of 8190 bytes, a long
// string variable, and joins of them. Only 16 MiB of text in one evaluation is too much, and
// that is said as such, not as a damaged script.
TEST_F(ExpressionTest, LongTextsFitAndOnlyTheTextLimitRefuses) {
    std::string message(8190, 'm');
    BindStringSystemVariable(122, [](uint32_t, int64_t, std::string& out) { out.assign(8190, 'm'); });
    DeclareStringVar(122, {}, "");
    EXPECT_EQ(Text(Var(122)), message);
    DeclareStringVar(1005, {}, std::string(100000, 'v'));
    EXPECT_EQ(Text(Var(1005) + Var(122) + Bin('+') + Str("!") + Bin('+')),
              std::string(100000, 'v') + message + "!");
    EXPECT_EQ(Int(Var(1005) + Var(1005) + Bin('=')), 1);
    EXPECT_TRUE(Reports().empty());

    DeclareStringVar(1006, {}, std::string(size_t{1} << 20, 'w'));
    Bytes joins = Var(1006);
    for (int i = 0; i < 16; ++i) joins = joins + Var(1006) + Bin('+');
    EXPECT_EQ(Fails(joins, 3), std::vector<int32_t>{108240});
    ResetSystemVariableReaders();
}

}  // namespace
