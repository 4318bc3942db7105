// The script machine's inner loop: expressions of 20 instructions in each of the four modes,
// and the argument fetch of a command with eight numeric arguments. Compare the figures with
// the evaluation loop of another interpreter on the same machine (scripts/bench runs these).

#include <benchmark/benchmark.h>

#include <bit>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/exec_context.h"
#include "script/expression.h"
#include "script/object_roots.h"
#include "script/object_tree.h"
#include "script/script_image.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the low `width` bytes of v, lowest first: Put(b, 481, 4) adds E1 01 00 00.
void Put(Bytes& b, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Encodes one instruction as the opcode byte, a 16-bit operand length and the operand, so Int(5)
// becomes 'B' 01 00 05. An operand must stay below 65536 bytes for its length to fit.
Bytes Op(char opcode, const Bytes& operand = {}) {
    Bytes b{static_cast<uint8_t>(opcode)};
    Put(b, operand.size(), 2);
    b.insert(b.end(), operand.begin(), operand.end());
    return b;
}

// Joins encoded instructions left to right, which lets the expressions below be written in postfix
// order, operands before their operator.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Int(int8_t v) { return Op('B', {static_cast<uint8_t>(v)}); }
// The operand is the bit pattern of the double, so the value reaches the machine without rounding
// through text.
Bytes Real(double v) {
    Bytes o;
    Put(o, std::bit_cast<uint64_t>(v), 8);
    return Op('F', o);
}
// The variable number follows the space, low byte first: 1000 is E8 03.
Bytes Var(uint16_t n) { return Op('H', {' ', static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)}); }
Bytes Text(const std::string& s) {
    Bytes o{'"'};
    o.insert(o.end(), s.begin(), s.end());
    o.push_back('"');
    return Op('M', o);
}

// Variables 1000 (integer 5) and 1001 (real 2.5) and 1002 (text "ab"), a command table whose
// slot 0 takes eight numeric arguments, and one script with one such command.
void SetUpMachine() {
    ui::SetHeadless(true);
    // The reset comes first so that every benchmark starts from the same tables and variables,
    // whatever ran before it.
    ResetScriptState();
    BuildExpressionTables();
    Bytes table(8, 0);
    Put(table, 1, 4);
    Put(table, 0, 4);
    table.insert(table.end(), {'C', 0, 8});
    for (int a = 0; a < 8; ++a) table.insert(table.end(), {static_cast<uint8_t>('A' + a), 0, 0, 1});
    for (int e = 0; e < 37; ++e) table.push_back(0);
    table.resize(table.size() + 256, 0);
    ParseCommandTable(table);

    Bytes set(4, 0);
    Put(set, 481, 4);
    Put(set, 1100, 4);
    Put(set, 0, 4);
    ParseScriptSetFile(set);
    Bytes list(8, 0);
    Put(list, 1, 4);
    Put(list, 0, 4);
    Put(list, 1, 4);
    list.push_back('s');
    list.resize(list.size() + 20, 0);
    ParseScriptList(list);
    int32_t none[1] = {};
    // Each variable gets its shape before its value, and the third argument goes with the kind
    // declared next: 1 for the integer, 2 for the real, 3 for the text.
    SetVariableShape(1000, 1, 1, none, 0);
    DeclareInt(1000, 5);
    SetVariableShape(1001, 1, 2, none, 0);
    DeclareReal(1001, 2.5);
    SetVariableShape(1002, 1, 3, none, 0);
    DeclareString(1002, "ab", 2);
}

// 20 instructions each.
Bytes IntegerExpression() {
    // The opening reads (1 + 2) * 3 - variable 1000, that is 9 - 5 = 4. Keep the count at 20 when
    // changing an operator, or the figures of the modes no longer compare.
    return Int(1) + Int(2) + Op('+') + Int(3) + Op('*') + Var(1000) + Op('-') + Int(7) + Op('%') + Int(9) + Op('/') +
           Int(4) + Op('A') + Int(6) + Op('O') + Int(2) + Op('>') + Int(1) + Op('&') + Op('R');
}
Bytes RealExpression() {
    // Variable 1000 is an integer among reals, so the mode also meets a mixed operand: the value
    // before that product is 10.75, and times 5 it is 53.75.
    return Real(1.5) + Real(2.25) + Op('+') + Real(3.0) + Op('*') + Var(1001) + Op('-') + Real(7.0) + Op('/') +
           Real(9.5) + Op('+') + Var(1000) + Op('*') + Real(6.0) + Op('<') + Real(1.0) + Op('|') + Real(0.5) +
           Op('+') + Op('R');
}
Bytes StringExpression() {
    // Concatenation alternates with arithmetic whose result 's' turns into text: "x" and "ab"
    // join, then 4 * 5 adds "20". Near the end 'i' takes the text "12" as a number so that 3 can
    // be added to it.
    return Text("x") + Var(1002) + Op('+') + Int(4) + Int(5) + Op('*') + Op('s') + Op('+') + Text("-") + Op('+') +
           Var(1000) + Op('s') + Op('+') + Text("12") + Op('i') + Int(3) + Op('+') + Op('s') + Op('+') + Op(',');
}
Bytes RealStringExpression() {
    // The same mix of joining and converting with real operands, including the text "2.5" passed
    // through 'i'.
    return Text("v") + Real(1.5) + Real(2.0) + Op('*') + Op('s') + Op('+') + Var(1001) + Op('s') + Op('+') +
           Text("x") + Op('+') + Text("2.5") + Op('i') + Real(1.0) + Op('+') + Op('s') + Op('+') + Var(1002) +
           Op('+') + Op(',');
}

void BM_ExpressionInteger(benchmark::State& state) {
    SetUpMachine();
    Bytes e = IntegerExpression();
    int64_t v = 0;
    for (auto _ : state) {
        // The expression is encoded before the loop, so the timing covers evaluation alone. One
        // item in the reported rate is a whole expression, not an instruction.
        EvalInt(1, e.data(), e.size(), v);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ExpressionReal(benchmark::State& state) {
    SetUpMachine();
    Bytes e = RealExpression();
    double v = 0;
    for (auto _ : state) {
        EvalRealStrict(e.data(), e.size(), v);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}

// `type` selects the string mode and must suit the expression: 3 goes with the integer one, 4 with
// the real one. `out` lives outside the loop, so its storage can be reused between iterations.
void RunString(benchmark::State& state, uint8_t type, const Bytes& e) {
    SetUpMachine();
    std::string out;
    for (auto _ : state) {
        EvalString(type, out, e.data(), e.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ExpressionStringInteger(benchmark::State& state) { RunString(state, 3, StringExpression()); }
void BM_ExpressionStringReal(benchmark::State& state) { RunString(state, 4, RealStringExpression()); }

void BM_FetchEightNumericArguments(benchmark::State& state) {
    SetUpMachine();
    Bytes s1, s2, s3, s4;
    s1.insert(s1.end(), {0, 8, 0, 0});
    Put(s4, 1, 4);
    for (uint8_t a = 0; a < 8; ++a) {
        // Even arguments are constants, odd ones add 1 to variable 1000 and give 6, so the fetch
        // meets both short and computed expressions.
        Bytes e = a % 2 == 0 ? Int(static_cast<int8_t>(a)) : Var(1000) + Int(1) + Op('+');
        s2.insert(s2.end(), {a, 0, 1, 0});
        Put(s2, e.size(), 4);
        // The offset is the size of s3 before this expression is appended, so the order of these
        // lines matters. A constant takes 4 bytes and a sum 13, which puts arguments 0, 1 and 2 at
        // offsets 0, 4 and 17.
        Put(s2, s3.size(), 4);
        s3 = s3 + e;
    }
    Bytes file(8, 0);
    Put(file, 1, 4);
    // The header lists the section sizes in the order the sections follow it: 4, 96, 68 and 4
    // bytes.
    for (const Bytes* s : {&s1, &s2, &s3, &s4}) Put(file, s->size(), 4);
    Put(file, 0, 4);
    for (Bytes* s : {&s1, &s2, &s3, &s4}) {
        // Each section is transformed in place before it is appended, so BuildScriptImage receives
        // the transformed bytes, not the plain ones built above.
        UnscrambleSection(s->data(), s->size());
        file = file + *s;
    }
    BuildScriptImage(0, file);
    CreateObjectRoots();
    // The roots must exist before "SYSTEM" can be looked up under the thread root, and script 0
    // must be built before it is attached to that node's context.
    ExecContext* context = static_cast<ExecContext*>(FindNode(g_ThreadRoot, "SYSTEM", kFindObject)->mPayload);
    AttachScript(*context, 0);
    g_CurrentContext = context;
    // Nothing in the loop moves this index, so every iteration fetches the arguments of the same
    // command.
    g_CurrentCommandIndex = 0;
    for (auto _ : state) {
        FetchArguments(0);
        // Argument 7 is the last one and a computed one, so reading it uses the result of the
        // final expression.
        benchmark::DoNotOptimize(ArgInt(7));
    }
    state.SetItemsProcessed(state.iterations());
    // Clears the script and objects that this benchmark added to the common set-up.
    ResetScriptState();
}

}  // namespace

BENCHMARK(BM_ExpressionInteger);
BENCHMARK(BM_ExpressionReal);
BENCHMARK(BM_ExpressionStringInteger);
BENCHMARK(BM_ExpressionStringReal);
BENCHMARK(BM_FetchEightNumericArguments);
BENCHMARK_MAIN();
