// The prepared integer programs of LET and IF against the expression machine: every program
// that prepares must give the machine's value, and the cases left to the machine must be.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "commands/prepared_expression.h"
#include "game_fixture.h"
#include "script/expression.h"
#include "script/state.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Op(uint8_t opcode, const Bytes& operand = {}) {
    Bytes b = {opcode, static_cast<uint8_t>(operand.size()), static_cast<uint8_t>(operand.size() >> 8)};
    b.insert(b.end(), operand.begin(), operand.end());
    return b;
}
Bytes Le(uint64_t v, size_t n) {
    Bytes b;
    for (size_t i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return b;
}
Bytes B(int8_t v) { return Op('B', Le(static_cast<uint8_t>(v), 1)); }
Bytes W(int16_t v) { return Op('W', Le(static_cast<uint16_t>(v), 2)); }
Bytes I(int32_t v) { return Op('I', Le(static_cast<uint32_t>(v), 4)); }
Bytes L(int64_t v) { return Op('L', Le(static_cast<uint64_t>(v), 8)); }
Bytes F(double v) { return Op('F', Le(std::bit_cast<uint64_t>(v), 8)); }
Bytes Var(uint16_t n, char marker = ' ') { return Op('H', {static_cast<uint8_t>(marker), static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}); }
Bytes Sub(uint16_t n, char marker = ' ') { return Op('V', {static_cast<uint8_t>(marker), static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}); }
Bytes Close() { return Op(')'); }
Bytes Bin(char op) { return Op(static_cast<uint8_t>(op)); }
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PreparedTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // 1000 int 7, 1001 real 2.9, 1002 int[2, 3] (element [i, j] = 10 i + j), 1003 str;
        // 1004 is outside the store.
        ASSERT_TRUE(LoadBody("var int a = 7\nvar real f = 2.9\nvar int m[2, 3]\nvar str s = \"x\"",
                             "LET m[1, 2] = 12\nLET m[0, 1] = 1\nLET m[1, 0] = 10\nEND_PROGRAM"));
        Run();
    }
    // The machine's value, and whether the prepared program gives the same.
    void ExpectSame(const Bytes& e, uint8_t type = 1) {
        SCOPED_TRACE(testing::PrintToString(e));
        int64_t machine = 0, prepared = 0;
        ASSERT_TRUE(EvalInt(type, e.data(), e.size(), machine));
        PreparedInt program;
        ASSERT_TRUE(PrepareInt(e, type, false, program));
        ASSERT_TRUE(RunPrepared(program, g_CurrentContext, prepared));
        EXPECT_EQ(prepared, machine);
    }
};

TEST_F(PreparedTest, ProgramsGiveTheMachinesValues) {
    const Bytes cases[] = {
        B(-7),
        W(-300) + I(70000) + Bin('+'),
        L(INT64_MIN) + B(-1) + Bin('/'),
        L(INT64_MIN) + B(-1) + Bin('%'),
        L(INT64_MAX) + B(1) + Bin('+'),
        B(7) + B(0) + Bin('/'),
        B(7) + B(0) + Bin('%'),
        B(-7) + B(2) + Bin('/'),
        B(-7) + B(2) + Bin('%'),
        L(INT64_MIN) + Bin('R'),
        F(2.9) + F(-2.9) + Bin('*'),
        F(1e300),
        B(3) + B(5) + Bin('>') + B(2) + B(2) + Bin('Z') + Bin('&'),
        B(0) + B(5) + Bin('|') + B(0) + B(0) + Bin('|') + Bin('='),
        B(12) + B(10) + Bin('A') + B(3) + Bin('O') + B(6) + Bin('^'),
        B(4) + B(4) + Bin('!') + B(1) + B(2) + Bin('<') + Bin('S'),
        B(1) + Op(',') + B(2),
        Var(1000) + B(3) + Bin('*'),
        Var(1001) + B(10) + Bin('*'),
        Var(48) + Var(49) + Bin('+'),
        Var(1000, '#') + Var(49, '`') + Bin('+'),
        Sub(1002) + B(1) + B(2) + Close() + Sub(1002) + B(0) + B(1) + Close() + Bin('-'),
        Sub(1002) + Var(1000) + B(6) + Bin('-') + B(0) + Close(),
        Sub(1002) + B(1) + Close(),
    };
    for (const Bytes& e : cases) ExpectSame(e);
    // Type 3 evaluates with integer arithmetic as well.
    ExpectSame(F(2.5) + B(2) + Bin('*'), 3);
}

TEST_F(PreparedTest, WhatTheMachineMustDoIsLeftToIt) {
    const Bytes refused[] = {
        Op('M', {'"', 'a', '"'}),
        B(1) + Op('s'),
        Sub(1002, '#') + B(0) + B(0) + Close(),
        Sub(50) + Var(1000, '#') + Close(),
        Var(5000),
        Var(1004),
        Bin('+'),
        B(1) + Bin('+'),
        Op('B'),
        Sub(1002) + B(1),
        {},
        Op('?'),
    };
    for (const Bytes& e : refused) {
        PreparedInt program;
        EXPECT_FALSE(PrepareInt(e, 1, false, program)) << testing::PrintToString(e);
    }
    PreparedInt program;
    EXPECT_FALSE(PrepareInt(B(1), 2, false, program));  // real arithmetic
    // Prepared, but this evaluation needs the machine: a text variable, a subscript outside.
    ASSERT_TRUE(PrepareInt(Var(1003), 1, false, program));
    int64_t v = 0;
    EXPECT_FALSE(RunPrepared(program, g_CurrentContext, v));
    ASSERT_TRUE(PrepareInt(Sub(1002) + B(2) + B(0) + Close(), 1, false, program));
    EXPECT_FALSE(RunPrepared(program, g_CurrentContext, v));
    // An element index is the whole expression.
    ASSERT_TRUE(PrepareInt(Sub(1002) + B(1) + B(2) + Close(), 1, true, program));
    ASSERT_TRUE(RunPrepared(program, g_CurrentContext, v));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(PrepareInt(Sub(1002) + B(1) + B(2) + Close() + B(1) + Bin('+'), 1, true, program));
}

TEST_F(PreparedTest, PreparedCommandsFollowTheirVariablesTypes) {
    // The same LET and IF run while the variables change type under them.
    ASSERT_EQ(RunBody("var int x[1]\nvar int r[4]\nvar str t", R"(
LOOP 4
  IF LOOP_COUNT == 3
    REAL_DIM VAR=x[1], VALUE=0.5
  END
  LET x[0] += 2
  IF x[0] > 3
    LET r[LOOP_COUNT - 1] = 1
  END
END
LET t = "a"
LOOP 2
  LET t += "b"
END
END_PROGRAM)"),
              std::vector<int32_t>{});
    EXPECT_DOUBLE_EQ(Real(1000), 4.5);
    EXPECT_EQ(Int(1001, 0), 0);
    EXPECT_EQ(Int(1001, 1), 1);
    EXPECT_EQ(Int(1001, 2), 0);  // 0.5 + 2 is not above 3
    EXPECT_EQ(Int(1001, 3), 1);
    EXPECT_EQ(Text(1002), "abb");
    EXPECT_EQ(RunBody("var str t\nvar int n", "LET n = t + 2\nEND_PROGRAM"), std::vector<int32_t>{160010});
}

}  // namespace
