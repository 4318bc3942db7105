#include "commands/loop_plans.h"

#include "commands/command_plan.h"
#include "commands/loop_commands.h"
#include "commands/value_step.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/run_next.h"
#include "script/state.h"

namespace {

// The last place of the stack and a count for the machine are the handler's.
bool LoopInPlan(int32_t d) { return static_cast<uint32_t>(d) < kNestingLimit - 1; }

// Opens the loop at depth d (below the last place) with its count.
int8_t EnterLoop(ExecContext& context, CommandStep& step, uint32_t runs, int32_t d, int64_t count) {
    const CommandPlan& plan = *step.mPlan;
    LoopRecord& loop = context.mLoops[static_cast<size_t>(d)];
    loop.mBody = static_cast<int32_t>(plan.mIndex) + 1;
    loop.mSavedBlockDepth = static_cast<uint8_t>(context.mBlockDepth);
    loop.mEnd = plan.mEnd;
    loop.mCounter = 1;
    loop.mCount = count;
    context.mLoopDepth = static_cast<int8_t>(d + 1);
    if (count != 0) return RunFollowing(context, step, runs);
    // The LOOP_END closes the loop without running the body.
    loop.mCounter = 0;
    return RunAt(context, step, runs, loop.mEnd);
}

using LoopStep = ValueStep<&ExecContext::mLoopDepth, &LoopInPlan, &EnterLoop>;

// Another round of the innermost loop from its body, or on after the loop.
int8_t LoopEndStep(ExecContext& context, CommandStep& step, uint32_t runs) {
    int32_t d = context.mLoopDepth;
    if (d <= 0 || d > static_cast<int32_t>(kNestingLimit)) [[unlikely]]
        return RunHandler(context, step, 0);
    int32_t body = 0;
    if (NextRound(context, d, body)) return RunAt(context, step, runs, body);
    return RunFollowing(context, step, runs);
}

// Whether the argument fetch of LOOP would only store its records: each has a descriptor that
// is neither evaluated nor checked.
bool FetchOnlyStores(std::span<const ArgumentRecord> records) {
    for (const ArgumentRecord& record : records) {
        const ArgumentDescriptor* descriptor = FindArgumentDescriptor(kbn::kSlotLoop, record.mId);
        if (descriptor == nullptr || descriptor->mRange != kbn::kRangeNone ||
            descriptor->mKind == kbn::kValueNumeric || descriptor->mKind == kbn::kValueString)
            return false;
    }
    return true;
}

}  // namespace

void PlanLoop(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    std::span<const uint8_t> bytes;
    PreparedValue count;
    if (records.size() < 2 || !FetchOnlyStores(records) || !ExpressionInView(context.mImage, records[0]) ||
        !RecordBytes(records[0], bytes) || !PrepareValue(bytes, records[0].mType, count))
        return;
    CommandPlan plan;
    plan.mEnd = records[1].mLength;
    plan.mValue = std::move(count);
    step.mPlan = &KeepPlan(std::move(plan));
    step.mRun = &LoopStep::Prepared;
}

void PlanLoopEnd(ExecContext&, CommandStep& step) { step.mRun = &LoopEndStep; }
