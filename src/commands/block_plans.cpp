#include "commands/block_plans.h"

#include "commands/command_plan.h"
#include "commands/loop_commands.h"
#include "commands/value_step.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/run_next.h"
#include "script/state.h"

namespace {

// A condition record prepared as an integer program; false when the machine must evaluate it.
bool PrepareCondition(const ExecContext& context, const ArgumentRecord& record, PreparedValue& out) {
    std::span<const uint8_t> bytes;
    return ExpressionInView(context.mImage, record) && RecordBytes(record, bytes) && PrepareValue(bytes, record.mType, out);
}

// Whether a block is open at depth d (the innermost is d - 1).
bool BlockOpen(int32_t d) { return d > 0 && d <= static_cast<int32_t>(kNestingLimit); }

// Opens the block of an IF at depth d (below the last place) and goes on by its condition.
int8_t EnterBlock(ExecContext& context, CommandStep& step, uint32_t runs, int32_t d, int64_t condition) {
    const CommandPlan& plan = *step.mPlan;
    BlockRecord& block = context.mBlocks[static_cast<size_t>(d)];
    block.mHead = static_cast<int32_t>(plan.mIndex);
    block.mSavedLoopDepth = static_cast<uint8_t>(context.mLoopDepth);
    block.mEnd = plan.mEnd;
    context.mBlockDepth = static_cast<int8_t>(d + 1);
    if (condition != 0) return RunFollowing(context, step, runs);
    return RunAt(context, step, runs, plan.mElse != 0 ? plan.mElse : plan.mEnd);
}

// The last place of the stack and a condition for the machine are the handler's.
bool IfInPlan(int32_t d) { return static_cast<uint32_t>(d) < kNestingLimit - 1; }

using IfStep = ValueStep<&ExecContext::mBlockDepth, &IfInPlan, &EnterBlock>;

// An IF that compares two operands read in place.
template <uint8_t Compare>
int8_t IfCompare(ExecContext& context, CommandStep& step, uint32_t runs) {
    const PreparedValue& v = step.mPlan->mValue;
    int32_t d = context.mBlockDepth;
    if (!IfInPlan(d) || !HasForm(v) || v.mPointers != 2) [[unlikely]]
        return IfStep::Slowly(context, step, runs);
    return EnterBlock(context, step, runs, d, prepared::Binary(Compare, *v.mLeft, *v.mRight));
}

// An IF that compares two texts, = when the plan's operator is 1, else !.
int8_t IfTexts(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    int32_t d = context.mBlockDepth;
    size_t charge = 0;
    std::string_view left, right;
    if (!IfInPlan(d) || !ReadText(plan.mText, context, left, charge) ||
        !ReadText(plan.mOtherText, context, right, charge)) [[unlikely]]
        return RunHandler(context, step, 0);
    bool equal = left == right;
    return EnterBlock(context, step, runs, d, equal == (plan.mOperator == 1) ? 1 : 0);
}

// The IF executor of a condition: a comparison of two operands, or any other value.
CommandExecutor IfExecutor(const PreparedValue& condition) {
    using namespace prepared;
    const PreparedInt& p = condition.mProgram;
    if (p.mShape != kShapeBinary) return &IfStep::Prepared;
    switch (p.mSteps[2].mKind) {
        case kEqual: return &IfCompare<kEqual>;
        case kNotEqual: return &IfCompare<kNotEqual>;
        case kGreater: return &IfCompare<kGreater>;
        case kLess: return &IfCompare<kLess>;
        case kGreaterEqual: return &IfCompare<kGreaterEqual>;
        case kLessEqual: return &IfCompare<kLessEqual>;
        default: return &IfStep::Prepared;
    }
}

// An ELSE with a condition (else-if) in the block at depth d: on to the next branch, or the
// block's end, when the condition fails.
int8_t TakeBranch(ExecContext& context, CommandStep& step, uint32_t runs, int32_t d, int64_t condition) {
    if (condition != 0) return RunFollowing(context, step, runs);
    int32_t next = step.mPlan->mElse;
    return RunAt(context, step, runs, next != 0 ? next : context.mBlocks[static_cast<size_t>(d - 1)].mEnd);
}

using ElseIfStep = ValueStep<&ExecContext::mBlockDepth, &BlockOpen, &TakeBranch>;

// A plain ELSE only checks that a block is open.
int8_t PlainElse(ExecContext& context, CommandStep& step, uint32_t runs) {
    if (!BlockOpen(context.mBlockDepth)) [[unlikely]]
        return RunHandler(context, step, 0);
    return RunFollowing(context, step, runs);
}

int8_t BranchEndStep(ExecContext& context, CommandStep& step, uint32_t runs) {
    int32_t d = context.mBlockDepth;
    if (!BlockOpen(d)) [[unlikely]]
        return RunHandler(context, step, 0);
    return RunAt(context, step, runs, context.mBlocks[static_cast<size_t>(d - 1)].mEnd);
}

int8_t IfEndStep(ExecContext& context, CommandStep& step, uint32_t runs) {
    int32_t d = context.mBlockDepth;
    if (!BlockOpen(d)) [[unlikely]]
        return RunHandler(context, step, 0);
    context.mBlockDepth = static_cast<int8_t>(d - 1);
    context.mBlocks[static_cast<size_t>(d - 1)].mEnd = 0;
    return RunFollowing(context, step, runs);
}

// An IF_END that a LOOP_END follows, the end of most loop bodies: when the run goes on, the
// LOOP_END's round is taken here too (its unusual cases are its own executor's).
int8_t IfEndThenLoopEnd(ExecContext& context, CommandStep& step, uint32_t runs) {
    int32_t d = context.mBlockDepth;
    if (!BlockOpen(d)) [[unlikely]]
        return RunHandler(context, step, 0);
    context.mBlockDepth = static_cast<int8_t>(d - 1);
    context.mBlocks[static_cast<size_t>(d - 1)].mEnd = 0;
    CommandStep& loopEnd = (&step)[1];
    int32_t loops = context.mLoopDepth, body = 0;
    if (runs == 0 || loops <= 0 || loops > static_cast<int32_t>(kNestingLimit)) [[unlikely]]
        return RunFollowing(context, step, runs);
    if (NextRound(context, loops, body)) return RunAt(context, loopEnd, runs - 1, body);
    return RunFollowing(context, loopEnd, runs - 1);
}

}  // namespace

void PlanIf(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    if (records.size() < 3) return;
    CommandPlan plan;
    plan.mElse = records[1].mLength;
    plan.mEnd = records[2].mLength;
    std::span<const uint8_t> bytes;
    bool equal = false;
    if (PrepareCondition(context, records[0], plan.mValue)) {
        step.mPlan = &KeepPlan(std::move(plan));
        step.mRun = IfExecutor(step.mPlan->mValue);
    } else if (ExpressionInView(context.mImage, records[0]) && RecordBytes(records[0], bytes) &&
               PrepareTextComparison(bytes, records[0].mType, plan.mText, plan.mOtherText, equal)) {
        plan.mOperator = equal ? 1 : 0;
        step.mPlan = &KeepPlan(std::move(plan));
        step.mRun = &IfTexts;
    }
}

void PlanElse(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    if (records.empty()) {
        step.mRun = &PlainElse;
        return;
    }
    PreparedValue condition;
    if (!PrepareCondition(context, records[0], condition)) return;
    CommandPlan plan;
    plan.mElse = records.size() > 1 ? records[1].mLength : 0;
    plan.mValue = std::move(condition);
    step.mPlan = &KeepPlan(std::move(plan));
    step.mRun = &ElseIfStep::Prepared;
}

void PlanBranchEnd(ExecContext&, CommandStep& step) { step.mRun = &BranchEndStep; }
void PlanIfEnd(ExecContext&, CommandStep& step) {
    step.mRun = (&step)[1].mSlot == kbn::kSlotLoopEnd ? &IfEndThenLoopEnd : &IfEndStep;
}
