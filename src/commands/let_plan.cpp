#include "commands/let_plan.h"

#include <array>

#include "commands/command_plan.h"
#include "script/assignment_operators.h"
#include "script/current_command.h"
#include "script/run_next.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

// How a LET names its target.
constexpr uint8_t kTargetScalar = 0;    // a variable by its name: element 0
constexpr uint8_t kTargetConstant = 1;  // an element by constant subscripts
constexpr uint8_t kTargetComputed = 2;  // an element by subscripts evaluated at each run

bool OnlyConstantSubscripts(const PreparedInt& target) {
    for (size_t i = 0; i + 1 < target.mSteps.size(); ++i)
        if (target.mSteps[i].mKind != prepared::kConstant) return false;
    return true;
}

// The element index as the store takes it: the low 32 bits, signed; -1 when outside.
int64_t ElementIn(const VariableEntry& entry, int64_t element) {
    int32_t e = static_cast<int32_t>(static_cast<uint32_t>(element));
    return (e >= 0 && e < entry.mCount) ? e : -1;
}

// Resolves the plan in the current epoch: ready when the target is an integer variable (and,
// by name or constant subscripts, an element inside it) and the value's variables can be read.
void BindLet(CommandPlan& plan) {
    plan.mEpoch = g_VariableEpoch;
    plan.mReady = false;
    plan.mFastEpoch = 0;
    plan.mCell = nullptr;
    if (plan.mVariable >= g_Variables.size() || !BindValue(plan.mValue)) return;
    VariableEntry& entry = g_Variables[plan.mVariable];
    if (entry.mType != kbn::kTypeInt) return;
    plan.mEntry = &entry;
    if (plan.mTargetKind == kTargetComputed) {
        plan.mReady = BindPrepared(plan.mTarget);
        return;
    }
    int64_t element = 0;
    if (plan.mTargetKind == kTargetConstant && (!BindPrepared(plan.mTarget) || !RunBound(plan.mTarget, nullptr, element)))
        return;
    int64_t e = ElementIn(entry, element);
    if (e < 0) return;
    plan.mCell = &entry.mInts[static_cast<size_t>(e)];
    plan.mReady = true;
    if (HasForm(plan.mValue)) plan.mFastEpoch = plan.mEpoch;
}

CommandExecutor CellExecutor(const CommandPlan& plan);

// Every run the value forms do not finish: a new epoch, a value program, the handler's cases.
// A new binding chooses the executor anew for its value's form.
template <uint8_t Op>
[[gnu::noinline]] int8_t LetCellSlowly(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    if (plan.mEpoch != g_VariableEpoch) {
        BindLet(plan);
        step.mRun = CellExecutor(plan);
    }
    int64_t x = 0;
    if (!plan.mReady || !ReadBound(plan.mValue, context, x)) return RunHandler(context, step, 0);
    ApplyIntOperator(Op, *plan.mCell, x);
    return RunFollowing(context, step, runs);
}

// An integer element named by its name or constant subscripts.
template <uint8_t Op>
int8_t LetCell(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    if (plan.mFastEpoch != g_VariableEpoch) [[unlikely]]
        return LetCellSlowly<Op>(context, step, runs);
    ApplyIntOperator(Op, *plan.mCell, ReadForm(plan.mValue, context));
    return RunFollowing(context, step, runs);
}

// The same for a value that is one operand read through a pointer.
template <uint8_t Op>
int8_t LetCellPointed(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    if (plan.mFastEpoch != g_VariableEpoch || plan.mValue.mPointers != 1) [[unlikely]]
        return LetCellSlowly<Op>(context, step, runs);
    ApplyIntOperator(Op, *plan.mCell, *plan.mValue.mLeft);
    return RunFollowing(context, step, runs);
}

// The same for a value of a form the executor reads without a call.
template <uint8_t Op, ValueForm Form>
int8_t LetCellOf(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    if (plan.mFastEpoch != g_VariableEpoch || plan.mValue.mForm != Form) [[unlikely]]
        return LetCellSlowly<Op>(context, step, runs);
    ApplyIntOperator(Op, *plan.mCell, Form(plan.mValue, context));
    return RunFollowing(context, step, runs);
}

// An integer element named by subscripts evaluated at each run; one outside the variable
// takes nothing.
template <uint8_t Op>
int8_t LetElement(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    if (plan.mEpoch != g_VariableEpoch) BindLet(plan);
    int64_t element = 0, x = 0;
    if (!plan.mReady || !RunBound(plan.mTarget, &context, element) || !ReadBound(plan.mValue, context, x)) [[unlikely]]
        return RunHandler(context, step, 0);
    int64_t e = ElementIn(*plan.mEntry, element);
    if (e >= 0) ApplyIntOperator(Op, plan.mEntry->mInts[static_cast<size_t>(e)], x);
    return RunFollowing(context, step, runs);
}

// Resolves a text LET's target in the current epoch: ready when it is a text variable and,
// by name or constant subscripts, an element inside it.
void BindTextLet(CommandPlan& plan) {
    plan.mEpoch = g_VariableEpoch;
    plan.mReady = false;
    if (plan.mVariable >= g_Variables.size() || g_Variables[plan.mVariable].mType != kbn::kTypeString) return;
    int64_t element = 0;
    if (plan.mTargetKind == kTargetConstant && (!BindPrepared(plan.mTarget) || !RunBound(plan.mTarget, nullptr, element)))
        return;
    int64_t e = ElementIn(g_Variables[plan.mVariable], element);
    if (e < 0) return;
    plan.mElement = e;
    plan.mReady = true;
}

// A text joined into a text element (=), or appended to it (+=). A store that must grow its
// element is the handler's, which reports when it cannot.
template <uint8_t Op>
int8_t LetText(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    if (plan.mEpoch != g_VariableEpoch) [[unlikely]]
        BindTextLet(plan);
    std::string& text = plan.mJoined;
    size_t charge = 0;
    if (!plan.mReady || !JoinText(plan.mText, context, text, charge)) [[unlikely]]
        return RunHandler(context, step, 0);
    if (Op == 1) {
        const char* current = ReadString(plan.mVariable, plan.mElement);
        if (current == nullptr) return RunFollowing(context, step, runs);
        text.insert(0, current);
    }
    const StringCell& cell = g_Variables[plan.mVariable].mStrings[static_cast<size_t>(plan.mElement)];
    if (cell.mCapacity < text.size() + 1) [[unlikely]]
        return RunHandler(context, step, 0);
    WriteString(plan.mVariable, plan.mElement, text.data(), text.size());
    return RunFollowing(context, step, runs);
}

template <template <uint8_t> class Form, size_t... Op>
constexpr std::array<CommandExecutor, sizeof...(Op)> ByOperator(std::index_sequence<Op...>) {
    return {&Form<static_cast<uint8_t>(Op)>::Run...};
}

template <uint8_t Op>
struct CellForm {
    static int8_t Run(ExecContext& c, CommandStep& s, uint32_t runs) { return LetCell<Op>(c, s, runs); }
};
template <uint8_t Op>
struct PointedForm {
    static int8_t Run(ExecContext& c, CommandStep& s, uint32_t runs) { return LetCellPointed<Op>(c, s, runs); }
};
template <uint8_t Op>
struct ElementForm {
    static int8_t Run(ExecContext& c, CommandStep& s, uint32_t runs) { return LetElement<Op>(c, s, runs); }
};

constexpr auto kCellExecutors = ByOperator<CellForm>(std::make_index_sequence<kAssignmentOperatorCount>());
constexpr auto kPointedExecutors = ByOperator<PointedForm>(std::make_index_sequence<kAssignmentOperatorCount>());
constexpr auto kElementExecutors = ByOperator<ElementForm>(std::make_index_sequence<kAssignmentOperatorCount>());

// The value forms of the counters and sums that loops compute most, read in the executor by
// the three plainest assignments (=, +=, -=).
using namespace forms;
using prepared::kAdd, prepared::kSub, prepared::kMul;
constexpr ValueForm kInlineForms[] = {
    &One<LoopCounter>,
    &One<FrameInteger<true>>,
    &One<FrameInteger<false>>,
    &Two<LoopCounter, Pointed, kAdd>,
    &Two<LoopCounter, Pointed, kSub>,
    &Two<LoopCounter, Pointed, kMul>,
    &Two<Pointed, LoopCounter, kAdd>,
    &Two<Pointed, LoopCounter, kMul>,
    &Two<Pointed, Pointed, kAdd>,
    &Two<Pointed, Pointed, kSub>,
    &Two<Pointed, Pointed, kMul>,
};
constexpr size_t kInlineOperators = 3;

template <uint8_t Op, size_t... F>
constexpr std::array<CommandExecutor, sizeof...(F)> ByForm(std::index_sequence<F...>) {
    return {&LetCellOf<Op, kInlineForms[F]>...};
}
constexpr auto kFormIndexes = std::make_index_sequence<std::size(kInlineForms)>();
constexpr std::array<CommandExecutor, std::size(kInlineForms)> kInlineExecutors[kInlineOperators] = {
    ByForm<0>(kFormIndexes), ByForm<1>(kFormIndexes), ByForm<2>(kFormIndexes)};

CommandExecutor CellExecutor(const CommandPlan& plan) {
    if (plan.mFastEpoch == plan.mEpoch && plan.mValue.mPointers == 1) return kPointedExecutors[plan.mOperator];
    if (plan.mFastEpoch == plan.mEpoch && plan.mOperator < kInlineOperators)
        for (size_t f = 0; f < std::size(kInlineForms); ++f)
            if (plan.mValue.mForm == kInlineForms[f]) return kInlineExecutors[plan.mOperator][f];
    return kCellExecutors[plan.mOperator];
}

}  // namespace

void PlanLet(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    std::span<const uint8_t> target, value;
    if (records.size() < 2 || records[0].mId != 0 || records[1].mId != 1 ||
        records[0].mOperator >= kAssignmentOperatorCount || !ExpressionInView(context.mImage, records[0]) ||
        !ExpressionInView(context.mImage, records[1]) || !RecordBytes(records[0], target) || !RecordBytes(records[1], value))
        return;
    PreparedInt targetProgram;
    uint32_t variable = 0;
    uint8_t kind = kTargetScalar;
    bool plain = target.size() == kbn::kInstructionHeaderSize + kbn::kVariableOperandSize &&
                 target[0] == kbn::kOpVariable && target[1] == kbn::kVariableOperandSize && target[2] == 0 &&
                 target[3] != kbn::kMarkerBackquote && target[3] != kbn::kMarkerHash;
    if (plain) {
        variable = static_cast<uint32_t>(target[4]) | (static_cast<uint32_t>(target[5]) << 8);
    } else {
        if (!PrepareInt(target, kbn::kExprInt, true, targetProgram)) return;
        variable = targetProgram.mSteps.back().mVariable;
        kind = OnlyConstantSubscripts(targetProgram) ? kTargetConstant : kTargetComputed;
    }
    if (variable < kbn::kFirstUserVariable || variable >= VariableCount()) return;
    CommandPlan plan;
    plan.mOperator = records[0].mOperator;
    plan.mTargetKind = kind;
    plan.mVariable = variable;
    plan.mTarget = std::move(targetProgram);
    uint8_t op = plan.mOperator;
    // A text target whose value joins texts takes the text executors.
    bool text = kind != kTargetComputed && op <= 1 && variable < g_Variables.size() &&
                g_Variables[variable].mType == kbn::kTypeString && PrepareText(value, records[1].mType, plan.mText);
    if (!text && !PrepareValue(value, records[1].mType, plan.mValue)) return;
    step.mPlan = &KeepPlan(std::move(plan));
    if (text) step.mRun = op == 0 ? &LetText<0> : &LetText<1>;
    else step.mRun = kind == kTargetComputed ? kElementExecutors[op] : kCellExecutors[op];
}
