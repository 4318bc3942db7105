// Declarations, LET with every operator, system variable writes, MATH, PARAM_CALC, VAR_INFO.

#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "script/assignment_operators.h"
#include "script/engine_hooks.h"

namespace {

// Declared variables are numbered from 1000 in the order of their declarations, so these three ids
// hold as long as r, f and s are declared first. Variables declared after them go on from 1003,
// which is why the PARAM_CALC test reads q as 1004 and z as 1005.
constexpr uint32_t R = 1000;  // "var int r[32]"
constexpr uint32_t F = 1001;  // "var real f[8]"
constexpr uint32_t S = 1002;  // "var str s[4]"

class VariableTest : public GameFixture {
protected:
    // Returns the numbers of the errors reported during the run, so an empty list means that the
    // program raised none. The extra declarations go after the three shared ones, because putting
    // them in front would shift the ids above.
    std::vector<int32_t> Game(const std::string& body, const std::string& more = "") {
        return RunBody("var int r[32]\nvar real f[8]\nvar str s[4]\n" + more, body + "\nEND_PROGRAM");
    }
};

TEST(AssignmentOperatorTest, IntegerAndRealOperators) {
    // One row drives both operand kinds: mA and mB give mInt, mRa and mRb give mReal. Integer
    // division rounds toward zero (-7 / 2 is -3), a zero divisor leaves the left side alone, and
    // operator 9 changes nothing. Real remainder and bit operators work on truncated operands: 7.9
    // % 2.5 becomes 7 % 2 = 1, and 7.9 % 0.2 has divisor 0 and stays 7.9. The INT64 rows pin
    // wrap-around, including INT64_MIN / -1, which would overflow in plain C++.
    struct Case {
        uint8_t mOp;
        int64_t mA, mB, mInt;
        double mRa, mRb, mReal;
    } cases[] = {
        {0, 7, 3, 3, 7.5, 3.25, 3.25},   {1, 7, 3, 10, 7.5, 3.25, 10.75}, {2, 7, 3, 4, 7.5, 3.25, 4.25},
        {3, 7, 3, 21, 7.5, 2.0, 15.0},   {4, 7, 2, 3, 7.5, 2.0, 3.75},    {4, -7, 2, -3, 7.5, 0.0, 7.5},
        {4, 7, 0, 7, -1.0, 0.0, -1.0},   {5, -7, 2, -1, 7.9, 2.5, 1.0},   {5, 7, 0, 7, 7.9, 0.2, 7.9},
        {6, 12, 10, 8, 12.7, 10.2, 8.0}, {7, 12, 3, 15, 12.7, 3.9, 15.0}, {8, 12, 10, 6, 12.5, 10.5, 6.0},
        {9, 12, 10, 12, 12.5, 10.5, 12.5},
        {4, INT64_MIN, -1, INT64_MIN, 0.0, 0.0, 0.0}, {5, INT64_MIN, -1, 0, 0.0, 0.0, 0.0},
        {1, INT64_MAX, 1, INT64_MIN, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        int64_t a = c.mA;
        double r = c.mRa;
        // Both functions change their left operand in place, so the loop works on copies and the
        // row keeps its inputs for the failure message.
        ApplyIntOperator(c.mOp, a, c.mB);
        ApplyRealOperator(c.mOp, r, c.mRb);
        EXPECT_EQ(a, c.mInt) << "op " << int(c.mOp) << " " << c.mA << ", " << c.mB;
        EXPECT_DOUBLE_EQ(r, c.mReal) << "op " << int(c.mOp) << " " << c.mRa << ", " << c.mRb;
    }
}

TEST_F(VariableTest, DeclarationsShapeAndFillVariables) {
    // m starts as a 1 by 1 integer array and is reshaped twice: INT_DIM fills 3 by 4 cells with 7,
    // hence 7 + 7 = 14 in r[0], then REAL_DIM turns the same variable into a real one, which TYPE
    // reports as 2.
    ASSERT_EQ(Game(R"(
INT_DIM VAR=m[3, 4], VALUE=7
LET r[0] = m[2, 3] + m[0, 0]
VAR_INFO SOURCE=m, TARGET=r[1], DIMS=1
VAR_INFO SOURCE=m, TARGET=r[2], DIM2=1
REAL_DIM VAR=m[2, 2], VALUE=1.5
VAR_INFO SOURCE=m, TARGET=r[3], TYPE=1
LET f[0] = m[1, 1]
STR_DIM VAR=t[3], VALUE="x" + "y"
LET s[0] = t[2])",
                   "var int m[1, 1]\nvar str t[1]"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 14);
    EXPECT_EQ(Int(R, 1), 2);
    EXPECT_EQ(Int(R, 2), 4);
    EXPECT_EQ(Int(R, 3), 2);
    EXPECT_DOUBLE_EQ(Real(F, 0), 1.5);
    EXPECT_EQ(Text(S, 0), "xy");
    // 2000 * 2001 = 4,002,000 cells are refused while 2000 * 2000 = 4,000,000 still pass, and a
    // dimension of 0 has an error number of its own.
    EXPECT_EQ(Game("INT_DIM VAR=m[2000, 2001], VALUE=1", "var int m[1, 1]"), std::vector<int32_t>{101100});
    EXPECT_EQ(Game("INT_DIM VAR=m[2000, 2000], VALUE=1", "var int m[1, 1]"), std::vector<int32_t>{});
    EXPECT_EQ(Game("INT_DIM VAR=m[0, 3], VALUE=1", "var int m[1, 1]"), std::vector<int32_t>{101110});
}

TEST_F(VariableTest, LetOnElementsWholeVariablesAndTexts) {
    ASSERT_EQ(Game(R"(
LET r[0] = 7
LET r[0] /= 0
LET r[1] = 7
LET r[1] %= 0
LET f[0] = 2.9
LET r[2] = f[0]
LET r[3] = -2.9
LET f[1] = 7
LET f[1] %= 2.5
LET REF_INT[#r[0] + 40] = 5
LET s[0] = "ab"
LET s[0] += "cd"
LET s = "all"
LET r = 4)"),
              std::vector<int32_t>{});
    // The closing LET without an index overwrites every element, so the earlier element results
    // can't be seen here; the second program repeats them without it.
    EXPECT_EQ(Int(R, 0), 4);  // the whole variable took 4 last
    EXPECT_EQ(Text(S, 0), "all");
    EXPECT_EQ(Text(S, 3), "all");
    // 7 %= 2.5 on a real element truncates the divisor to 2, which leaves 1.
    EXPECT_DOUBLE_EQ(Real(F, 1), 1.0);
    ASSERT_EQ(Game(R"(
LET r[0] = 7
LET r[0] /= 0
LET r[1] = 7
LET r[1] %= 0
LET r[31] = 5
LET f[0] = 2.9
LET r[2] = f[0]
LET r[3] = -2.9
LET s[0] = "ab"
LET s[0] += "cd")"),
              std::vector<int32_t>{});
    // Division and remainder by 0 keep the 7 and raise no report. Reals stored into integers are
    // cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    EXPECT_EQ(Int(R, 0), 7);
    EXPECT_EQ(Int(R, 1), 7);
    EXPECT_EQ(Int(R, 31), 5);
    EXPECT_EQ(Int(R, 2), 2);
    EXPECT_EQ(Int(R, 3), -2);
    EXPECT_EQ(Text(S, 0), "abcd");
    EXPECT_EQ(Game("LET s[0] -= \"x\""), std::vector<int32_t>{101140});
    EXPECT_EQ(Game("LET r[32] = 6"), std::vector<int32_t>{107010});
    // A value of the other kind is accepted without a report, but the text "5" is not parsed as a
    // number: r[0] reads 0 afterwards.
    EXPECT_EQ(Game("LET s[0] = 5"), std::vector<int32_t>{});
    EXPECT_EQ(Game("LET r[0] = \"5\""), std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 0);
}

TEST_F(VariableTest, LetIntoSystemVariables) {
    EXPECT_EQ(Game("LET PI = 3"), std::vector<int32_t>{101150});
    EXPECT_EQ(Game("LET ENGINE_VERSION = 3"), std::vector<int32_t>{101150});

    // Static, so that the hook lambdas can reach them without a capture. The list is cleared
    // because statics outlive a single run of the test.
    static int64_t s_count = -1;
    static std::vector<std::pair<uint32_t, int64_t>> s_writes;
    s_writes.clear();
    ASSERT_TRUE(LoadBody("var int r[4]\nvar str t", R"(
LET DROPPED_COUNT = 9
LET DROPPED_COUNT = -3
LET KEY_A = 5
LET JOY_BUTTON_PRESSES[33] = 2
LET LAYER_PATH = "W0/x"
LET t = LAYER_PATH
LET INPUT_SLOT[0] = 4
END_PROGRAM)"));
    EngineHooks hooks;
    hooks.mDroppedFileListSize = [] { return int64_t{2}; };
    hooks.mSetDroppedFileCount = [](int64_t n) { s_count = n; };
    hooks.mSetKeyCounter = [](uint32_t slot, int64_t v) { s_writes.push_back({slot, v}); };
    hooks.mSetKeyPressCount = [](uint32_t slot, int64_t v) { s_writes.push_back({slot + 10000, v}); };
    // The hooks have to be in place before Run(), since the assignments reach them while the
    // program executes.
    SetEngineHooks(hooks);
    Run();
    EXPECT_EQ(Reports(), std::vector<int32_t>{});
    // The count hook keeps just its latest argument, so this is the assignment of -3 arriving as
    // 0.
    EXPECT_EQ(s_count, 0);
    ASSERT_EQ(s_writes.size(), 2u);
    EXPECT_EQ(s_writes[0].second, 5);
    // The 10000 is this test's own mark for the press-count hook, which tells its writes from
    // those of the key counter. Without it, index 33 arrives as slot 388 + 36 + 1 = 425.
    EXPECT_EQ(s_writes[1], (std::pair<uint32_t, int64_t>{10000 + 388 + 36 + 1, 2}));
    // This program declares only r and t, so id 1001 is the text t here, not the real array F.
    EXPECT_EQ(Text(1001), "W0/x");
}

TEST_F(VariableTest, MathFunctions) {
    ASSERT_EQ(Game(R"(
MATH TARGET=f[0], X=PI / 2, SIN=1
MATH TARGET=f[1], X=2, Y=10, POW=1
MATH TARGET=r[0], X=-7, ABS=1
MATH TARGET=f[2], X=-2.5, ABS=1
MATH TARGET=r[1], X=2.5, ABS=1
MATH TARGET=r[2], X=0.5, Y=0.5, ATAN2=1, SIN=1
MATH TARGET=r[3], TEXT="123456789", CRC32=1
MATH TARGET=r[4], X=7.9, VALUE=1
LOOP 200
  MATH TARGET=r[5], X=5, Y=1, RANDOM=1
  IF r[5] < 1 || r[5] > 5
    LET r[6] += 1
  END
  LET r[7 + r[5]] += 1
END)"),
              std::vector<int32_t>{});
    EXPECT_DOUBLE_EQ(Real(F, 0), 1.0);
    EXPECT_DOUBLE_EQ(Real(F, 1), 1024.0);
    EXPECT_EQ(Int(R, 0), 7);
    EXPECT_DOUBLE_EQ(Real(F, 2), 2.5);
    EXPECT_EQ(Int(R, 1), 2);  // a real expression into an integer target: 2.5 truncated
    EXPECT_EQ(Int(R, 2), 0);  // sine comes first: sin(0.5) truncated
    EXPECT_EQ(Int(R, 3), 0xCBF43926);
    EXPECT_EQ(Int(R, 4), 7);
    // r[6] counts draws outside 1 to 5, although the bounds were given in reverse order (X=5,
    // Y=1).
    EXPECT_EQ(Int(R, 6), 0);
    // Draw v is tallied in r[7 + v]. With 200 draws over five values about 40 fall on each, so
    // more than 10 shows that both ends are reached without depending on the exact sequence.
    for (int v = 1; v <= 5; ++v) EXPECT_GT(Int(R, 7 + v), 10) << v;
}

TEST_F(VariableTest, ParamCalcReadsOnlyArraysOfTheRightKinds) {
    ASSERT_EQ(Game(R"(
LET p[7] = 1
LET q[13] = 50
LET q[16] = 20
LET q[18] = 10
PARAM_CALC INTS=p, REALS=q
LET z[31] = 9
PARAM_CALC INTS=p, REALS=z
PARAM_CALC INTS=q, REALS=p
PARAM_CALC INTS=p)",
                   "var int p[8]\nvar real q[40]\nvar real z[40]"),
              std::vector<int32_t>{});
    // Read after the calls with swapped kinds and with REALS left out, so these values also show
    // that those calls left q alone.
    EXPECT_DOUBLE_EQ(Real(1004, 31), 48.0);
    EXPECT_DOUBLE_EQ(Real(1004, 33), 20.0);
    // z[31] held 9 before the call, so 0 proves that the result is written even when the inputs
    // are zero.
    EXPECT_DOUBLE_EQ(Real(1005, 31), 0.0);  // everything else zero
    // Arrays too short for the calculation, such as a q without the element 33 filled above, raise
    // no report either.
    EXPECT_EQ(Game("PARAM_CALC INTS=p, REALS=q", "var int p[2]\nvar real q[32]"), std::vector<int32_t>{});
}

TEST_F(VariableTest, VarInfoQueries) {
    ASSERT_EQ(Game(R"(
LET s[0] = "日本a"
VAR_INFO SOURCE=s[0], TARGET=r[0], LENGTH=1
VAR_INFO SOURCE=s[0], TARGET=r[1], WIDE_FIRST=1
LET s[1] = "a"
VAR_INFO SOURCE=s[1], TARGET=r[2], WIDE_FIRST=1
VAR_INFO SOURCE=s, TARGET=r[3], DIM1=1
LET r[10] = 77
LET r[20] = 77
VAR_INFO SOURCE=r, TARGET=r[4], FIND=1, FIND_INT=77
VAR_INFO SOURCE=r, TARGET=r[5], FIND=1, FIND_INT=77, FROM=11
VAR_INFO SOURCE=r, TARGET=r[6], FIND=1, FIND_INT=99
LET f[3] = 0.5
VAR_INFO SOURCE=f, TARGET=r[7], FIND=1, FIND_REAL=1 / 2.0
VAR_INFO SOURCE=s, TARGET=r[8], FIND=1, FIND_STR="a")"),
              std::vector<int32_t>{});
    // LENGTH counts characters, not bytes: two wide ones and one narrow give 3. WIDE_FIRST answers
    // 2 for a wide first character and 1 for a narrow one.
    EXPECT_EQ(Int(R, 0), 3);
    EXPECT_EQ(Int(R, 1), 2);
    EXPECT_EQ(Int(R, 2), 1);
    EXPECT_EQ(Int(R, 3), 4);
    // FIND gives the index of the first match, 10, and FROM=11 starts behind it and finds 20. A
    // value that isn't there gives -1.
    EXPECT_EQ(Int(R, 4), 10);
    EXPECT_EQ(Int(R, 5), 20);
    EXPECT_EQ(Int(R, 6), -1);
    EXPECT_EQ(Int(R, 7), 3);
    // The text search compares whole elements: s[0] also contains an "a" but is passed over for
    // s[1].
    EXPECT_EQ(Int(R, 8), 1);
    // s[2] was not assigned in this program, so there is no first character to classify, and that
    // is an error rather than a 0.
    EXPECT_EQ(Game("VAR_INFO SOURCE=s[2], TARGET=r[0], WIDE_FIRST=1"), std::vector<int32_t>{101450});
    EXPECT_EQ(Game("VAR_INFO SOURCE=r[2], TARGET=r[0], LENGTH=1"), std::vector<int32_t>{108220});
}

}  // namespace
