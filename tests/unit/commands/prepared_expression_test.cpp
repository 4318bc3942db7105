// The prepared integer programs and the value forms of the commands against the expression
// machine: every program that prepares must give the machine's value, on a table of operand
// kinds, operators and edge values and on generated programs, and the cases left to the machine
// must be.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstring>
#include <random>

#include "commands/prepared_expression.h"
#include "commands/prepared_value.h"
#include "common/kbn_layout.h"
#include "game_fixture.h"
#include "script/expression.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds one operation: the opcode byte, the operand's length in two bytes with the low one first,
// then the operand itself. B(5) comes out as 'B', 1, 0, 5, and an operator without operand as its
// character followed by two zero bytes.
Bytes Op(uint8_t opcode, const Bytes& operand = {}) {
    Bytes b = {opcode, static_cast<uint8_t>(operand.size()), static_cast<uint8_t>(operand.size() >> 8)};
    b.insert(b.end(), operand.begin(), operand.end());
    return b;
}
// Gives the n lowest bytes of v, low byte first, so Le(300, 2) is 0x2C, 0x01. Bits above n bytes
// are dropped.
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
// The operand is the marker and then the variable number, low byte first: Var(1000) ends in ' ',
// 0xE8, 0x03.
Bytes Var(uint16_t n, char marker = ' ') { return Op('H', {static_cast<uint8_t>(marker), static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}); }
// Opens an element reference. The subscripts follow as expressions of their own and Close() ends
// it, so m[1, 2] is Sub(1002) + B(1) + B(2) + Close().
Bytes Sub(uint16_t n, char marker = ' ') { return Op('V', {static_cast<uint8_t>(marker), static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}); }
Bytes Close() { return Op(')'); }
Bytes Bin(char op) { return Op(static_cast<uint8_t>(op)); }
// Joins pieces in the order they run. Programs are postfix, so 3 > 5 is written B(3) + B(5) +
// Bin('>').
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
    // The expected values are not written down: the machine's result is the reference. The list
    // includes INT64_MIN / -1 and division by zero, which plain C++ arithmetic leaves undefined.
    // In the last but one case the row is itself an expression, 7 - 6 = 1, so it reads m[1, 0].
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
    // x goes 2, 4, then REAL_DIM makes it real with 0.5 and it goes 2.5, 4.5. Only passes 2 and 4
    // are above 3, so only r[1] and r[3] are set. An integer x would have lost the half.
    EXPECT_DOUBLE_EQ(Real(1000), 4.5);
    EXPECT_EQ(Int(1001, 0), 0);
    EXPECT_EQ(Int(1001, 1), 1);
    EXPECT_EQ(Int(1001, 2), 0);  // 0.5 + 2 is not above 3
    EXPECT_EQ(Int(1001, 3), 1);
    EXPECT_EQ(Text(1002), "abb");
    EXPECT_EQ(RunBody("var str t\nvar int n", "LET n = t + 2\nEND_PROGRAM"), std::vector<int32_t>{160010});
}

// The operands of the table: each kind with a value it is given before the evaluation.
struct Operand {
    const char* mKind;
    Bytes (*mMake)(int64_t value);
};

// The variables and the thread state the operands read: 1000 int, 1001 real, 1002 int[2, 3];
// LOOP_COUNT (48), PARAM_INT (53) and RESULT_INT (60) of the context.
class PreparedFormsTest : public PreparedTest {
protected:
    void SetUp() override {
        PreparedTest::SetUp();
        mSaved = g_CurrentContext;
        g_CurrentContext = &mContext;
        mContext.mLoopDepth = 1;
        CallFrame& frame = *EnsureCallFrame(mContext, 0);
        frame.mParamCounts = {2, 0, 0};
        frame.mReturnCounts = {1, 0, 0};
    }
    void TearDown() override {
        g_CurrentContext = mSaved;
        PreparedTest::TearDown();
    }
    // Gives the operand of kind `kind` the value v (a real operand takes v / 10).
    void Give(int kind, int64_t v) {
        CallFrame& frame = *EnsureCallFrame(mContext, 0);
        switch (kind) {
            case 1: WriteInt(1000, 0, v); break;
            case 2: WriteReal(1001, 0, static_cast<double>(v) / 10); break;
            case 3: mContext.mLoops[0].mCounter = v; break;
            case 4: frame.mIntParams[1] = v; break;
            case 5: frame.mIntReturns[0] = v; break;
            case 6: WriteInt(1002, 4, v); break;
            case 7: WriteInt(1002, 5, v); break;
            default: break;
        }
    }
    // The machine's value against the prepared value's by its form and by its program.
    void ExpectSameValue(const Bytes& e) {
        SCOPED_TRACE(testing::PrintToString(e));
        int64_t machine = 0;
        ASSERT_TRUE(EvalInt(1, e.data(), e.size(), machine));
        PreparedValue value;
        ASSERT_TRUE(PrepareValue(e, 1, value));
        int64_t viaForm = 0, viaProgram = 0;
        ASSERT_TRUE(ReadPrepared(value, mContext, viaForm));
        ASSERT_TRUE(RunPrepared(value.mProgram, &mContext, viaProgram));
        EXPECT_EQ(viaForm, machine);
        EXPECT_EQ(viaProgram, machine);
    }

    ExecContext mContext;
    ExecContext* mSaved = nullptr;
};

// Kind 0 is a constant of the value itself; the others read what Give stored.
const Operand kOperands[] = {
    {"constant", [](int64_t v) { return L(v); }},
    {"int variable", [](int64_t) { return Var(1000); }},
    {"real variable", [](int64_t) { return Var(1001); }},
    {"loop counter", [](int64_t) { return Var(48); }},
    {"parameter", [](int64_t) { return Sub(53) + B(2) + Close(); }},
    {"return value", [](int64_t) { return Sub(60) + B(1) + Close(); }},
    {"element by constants", [](int64_t) { return Sub(1002) + B(1) + B(1) + Close(); }},
    {"element by a variable", [](int64_t) { return Sub(1002) + B(1) + Var(1000) + B(4) + Bin('-') + Close(); }},
};

const int64_t kEdgeValues[] = {INT64_MIN, INT64_MIN + 1, -29, -1, 0, 1, 2, 29, INT64_MAX};

const char kOperators[] = {kbn::kOpAdd,       kbn::kOpSub,          kbn::kOpMul,       kbn::kOpDiv,
                           kbn::kOpMod,       kbn::kOpEqual,        kbn::kOpNotEqual,  kbn::kOpGreater,
                           kbn::kOpLess,      kbn::kOpGreaterEqual, kbn::kOpLessEqual, kbn::kOpLogicalAnd,
                           kbn::kOpLogicalOr, kbn::kOpBitAnd,       kbn::kOpBitOr,     kbn::kOpBitXor};

TEST_F(PreparedFormsTest, EveryFormGivesTheMachinesValue) {
    std::string names;
    for (char op : kOperators) {
        PreparedInt probe;
        if (PrepareInt(B(1) + B(2) + Bin(op), 1, false, probe)) names += op;
    }
    // The table covers the operators the preparer takes; an unknown one would leave it short.
    ASSERT_EQ(names.size(), sizeof kOperators);
    for (size_t a = 0; a < std::size(kOperands); ++a) {
        for (size_t b = 0; b < std::size(kOperands); ++b) {
            // Two operands of one store kind share their value; the pair with itself still runs.
            for (int64_t va : kEdgeValues) {
                for (int64_t vb : kEdgeValues) {
                    SCOPED_TRACE(std::string(kOperands[a].mKind) + " " + kOperands[b].mKind + " " +
                                 std::to_string(va) + " " + std::to_string(vb));
                    Give(static_cast<int>(a), va);
                    if (b != a) Give(static_cast<int>(b), vb);
                    if (a == 7 || b == 7) WriteInt(1000, 0, 6);  // the element by a variable is [1, 2]
                    if (a == 0 || b == 0) ExpectSameValue(kOperands[a].mMake(va));
                    for (char op : kOperators) ExpectSameValue(kOperands[a].mMake(va) + kOperands[b].mMake(vb) + Bin(op));
                    if (HasFailure()) return;
                }
            }
        }
        ExpectSameValue(kOperands[a].mMake(INT64_MIN) + Bin('R'));
    }
}

TEST_F(PreparedFormsTest, RealsConvertAsTheMachineConverts) {
    const double reals[] = {2.9, -2.9, 0.5, -0.5, 9.3e18, -9.3e18, 1e300, -1e300, 9.2233720368547748e18};
    for (double r : reals) {
        WriteReal(1001, 0, r);
        ExpectSameValue(Var(1001));
        ExpectSameValue(F(r));
        for (char op : kOperators) {
            ExpectSameValue(Var(1001) + Var(1001) + Bin(op));
            ExpectSameValue(F(r) + B(-1) + Bin(op));
        }
    }
}

// Random postfix programs of the operand kinds and every operator, with edge values: the
// prepared program and the value form give the machine's value.
TEST_F(PreparedFormsTest, GeneratedProgramsGiveTheMachinesValues) {
    std::mt19937_64 random(18);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int round = 0; round < 3000; ++round) {
        for (int kind = 1; kind < 7; ++kind) Give(kind, kEdgeValues[pick(std::size(kEdgeValues))]);
        WriteInt(1000, 0, static_cast<int64_t>(5 + pick(2)));  // the element by a variable stays inside
        Bytes program;
        size_t depth = 0, length = 1 + pick(9);
        for (size_t i = 0; i < length || depth != 1; ++i) {
            bool operand = depth < 2 || (i < length && pick(2) == 0);
            if (operand) {
                program = program + kOperands[pick(std::size(kOperands))].mMake(kEdgeValues[pick(std::size(kEdgeValues))]);
                ++depth;
            } else if (pick(8) == 0) {
                program = program + Bin('R');
            } else {
                program = program + Bin(kOperators[pick(sizeof kOperators)]);
                --depth;
            }
        }
        ExpectSameValue(program);
        if (HasFailure()) return;
    }
}

// The same generated scripts with every command's plan and with none (each command by its
// handler alone) end with the same variables and the same reports.
class PlannedCommandsTest : public GameFixture {
protected:
    struct Outcome {
        std::vector<int64_t> mInts;
        std::vector<std::string> mTexts;
        std::vector<int32_t> mReports;
        bool operator==(const Outcome&) const = default;
    };
    Outcome RunScript(const std::string& declarations, const std::string& body, bool planned) {
        Outcome out;
        if (!LoadBody(declarations, body)) return out;
        if (!planned)
            for (uint32_t slot = 0; slot < kbn::kCommandSlotCount; ++slot) SetCommandPlanner(slot, nullptr);
        Run();
        out.mReports = Reports();
        for (int64_t e = 0; e < 8; ++e) out.mInts.push_back(Int(1000, e));
        out.mInts.push_back(Int(1001));
        out.mInts.push_back(Int(1002));
        out.mTexts.push_back(Text(1003));
        for (int64_t e = 0; e < 3; ++e) out.mTexts.push_back(Text(1004, e));
        out.mTexts.push_back(Text(1005));
        return out;
    }
};

TEST_F(PlannedCommandsTest, PlansChangeNoResult) {
    const char* values[] = {"-9223372036854775807 - 1", "9223372036854775807", "-1", "0", "3", "LOOP_COUNT",
                            "r[LOOP_COUNT % 8]", "r[(k % 8 + 8) % 8]", "k", "n", "PARAM_INT[1]", "RESULT_INT[1]", "2.9", "-2.5"};
    const char* operators[] = {"+", "-", "*", "/", "%", "==", "!=", ">", "<", ">=", "<=", "&&", "||", "&", "|", "^"};
    const char* assignments[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="};
    const char* targets[] = {"r[0]", "r[7]", "r[LOOP_COUNT % 8]", "r[(k % 8 + 8) % 8]", "k", "n", "r[8]", "PARAM_INT[1]"};
    std::mt19937_64 random(1018);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    auto value = [&]() {
        std::string v = values[pick(std::size(values))];
        if (pick(3) != 0) v += std::string(" ") + operators[pick(std::size(operators))] + " " + values[pick(std::size(values))];
        return v;
    };
    const char* texts[] = {"LET t = t + \"ab\"", "LET t += \"x\\ty\"", "LET w[LOOP_COUNT % 3] = w[(k % 3 + 3) % 3] + t + \"-\"", "LET t = \"abc\"", "LET w[1] = t + \"q\"", "LET w[0] = w[2]", "LET u = t + t + \"uvw\"",
                           "ARRAY SOURCE=u, SUBSTRING=1, POSITION=2, LENGTH=2", "ARRAY SOURCE=u, DEST=t, SUBSTRING=1, POSITION=k % 2",
                           "ARRAY SOURCE=t, DEST=u, SUBSTRING=1, POSITION=1, LENGTH=n % 3",
                           "IF t == w[LOOP_COUNT % 3]\n  LET n += 7\nEND", "IF u != \"vw\"\n  LET k += 1\nEND",
                           "LET w[2] += w[0]", "LET t = w[1]", "LET w[n % 4] = \"z\"", "LET t = \"\""};
    const std::string declarations = "var int r[8]\nvar int k\nvar int n\nvar str t\nvar str w[3]\nvar str u";
    for (int script = 0; script < 40; ++script) {
        std::string body = "LET k = 1\n";
        std::string lets;
        // A statement of the loop body; the subroutine's own calls none.
        auto statement = [&](bool calls = true) {
            size_t choice = pick(6);
            if (!calls && choice == 1) choice = 2;
            switch (choice) {
                case 0: return "IF " + value() + "\n  LET n += 1\nELSEIF " + value() + "\n  LET k ^= 5\nELSE\n  LET t += \"x\"\nEND\n";
                case 1: return std::string("GOSUB *F, I1=") + value() + ", I2=" + value() + "\nLET n += RESULT_INT[1]\n";
                case 2: return std::string(texts[pick(std::size(texts))]) + "\n";
                default:
                    return std::string("LET ") + targets[pick(std::size(targets))] + " " +
                           assignments[pick(std::size(assignments))] + " " + value() + "\n";
            }
        };
        body += "LOOP " + std::to_string(1 + pick(5)) + "\n";
        for (size_t i = 0, n = 2 + pick(6); i < n; ++i) body += statement();
        body += "  LOOP 3\n  " + statement() + "  END\nEND\n";
        for (size_t i = 0, n = pick(3); i < n; ++i) body += statement();
        body += "END_PROGRAM\n*F\n" + statement(false) + "RETURN I1=" + value() + "\n";
        SCOPED_TRACE(body);
        Outcome planned = RunScript(declarations, body, true);
        Outcome handled = RunScript(declarations, body, false);
        EXPECT_EQ(planned, handled);
        if (HasFailure()) return;
    }
}

// Fixed scripts of the commands with plans of their own, at the edges where the plan leaves
// the command to its handler: the same variables and reports with plans and without.
TEST_F(PlannedCommandsTest, EdgesEndAsTheHandlersEnd) {
    const std::string declarations = "var int r[8]\nvar int k\nvar int n\nvar str t\nvar str w[3]\nvar str u";
    const char* bodies[] = {
        // Substrings into the source, into another text, without a length, of double-byte text.
        "LET u = \"abcdef\"\nLOOP 3\n  ARRAY SOURCE=u, SUBSTRING=1, POSITION=2, LENGTH=4\nEND",
        "LET u = \"abcdef\"\nLET t = \"0123456789\"\nARRAY SOURCE=u, DEST=t, SUBSTRING=0, POSITION=0, LENGTH=2",
        "LET u = \"abcdef\"\nLET t = \"0123456789\"\nARRAY SOURCE=u, DEST=t, SUBSTRING=1, POSITION=4",
        "LET u = \"日本語です\"\nLET t = \"0123456789\"\nARRAY SOURCE=u, DEST=t, SUBSTRING=1, POSITION=2, LENGTH=1",
        // A destination that must grow, a position or length past the text, a number source.
        "LET u = \"abcdef\"\nARRAY SOURCE=u, DEST=t, SUBSTRING=1, POSITION=1, LENGTH=6",
        "LET u = \"abc\"\nARRAY SOURCE=u, SUBSTRING=1, POSITION=4, LENGTH=1",
        "LET u = \"abc\"\nARRAY SOURCE=u, SUBSTRING=1, POSITION=2, LENGTH=3",
        "LET u = \"abc\"\nARRAY SOURCE=u, SUBSTRING=1, POSITION=2, LENGTH=-1",
        "LET u = \"abc\"\nARRAY SOURCE=k, DEST=u, SUBSTRING=1, POSITION=1",
        // Joined texts: in place, appended, of elements by subscripts inside and outside.
        "LET w[0] = \"xy\"\nLET w[1] = \"z\"\nLOOP 4\n  LET t = w[LOOP_COUNT % 2] + \"-\" + w[0]\n  LET u += t\nEND",
        "LET w[0] = \"xy\"\nLET t = \"abcdefgh\"\nLET t = w[0] + \"\\t\\\"q\"",
        "LET w[0] = \"xy\"\nLOOP 3\n  LET t = w[LOOP_COUNT]\nEND",
        "LET t = \"abc\"\nLET r[0] = 1\nLET t = r[0] + \"x\"",
        // Texts compared: equal, unequal, an element outside, a text against a number.
        "LET t = \"ab\"\nLET u = \"ab\"\nIF t == u\n  LET r[0] = 1\nEND\nIF w[0] != \"\"\n  LET r[1] = 1\nEND\n"
        "IF \"ab\" != t\n  LET r[2] = 1\nELSE\n  LET r[2] = 2\nEND",
        "IF w[5] == t\n  LET r[0] = 1\nEND",
        "IF t == 1\n  LET r[0] = 1\nEND",
    };
    for (const char* body : bodies) {
        std::string script = std::string(body) + "\nEND_PROGRAM\n";
        SCOPED_TRACE(script);
        EXPECT_EQ(RunScript(declarations, script, true), RunScript(declarations, script, false));
    }
}

}  // namespace
