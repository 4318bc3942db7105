/*
 * Opens, leaves and closes counted loops by editing a stack of loop records in the execution
 * context. LOOP pushes a record with its body and end positions, the block depth to restore and
 * the count; LOOP_END either sends the command index back to the body or pops the record. Breaking
 * and continuing do not pop their target loop: they move the index to its LOOP_END, which then
 * decides from the counter and the count.
 */
#include "commands/loop_commands.h"

#include "commands/nesting.h"
#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/state.h"

namespace {

constexpr uint32_t kSlotLoopBreak = 57;
constexpr uint32_t kSlotLoopContinue = 58;

// LOOP_BREAK and LOOP_CONTINUE: jump to the LOOP_END of the loop n levels out. Breaking
// clears the loop's count, so that LOOP_END closes it; continuing lets it count an iteration.
int8_t LeaveLoops(uint32_t slot, bool breaking) {
    if (FetchArguments(slot) != 0) return -1;
    int64_t n = ArgGiven(0) != 0 ? ArgInt(0) : 1;
    if (n <= 0) return 0;
    ExecContext& context = *g_CurrentContext;
    if (n > context.mLoopDepth) return ReportUnmatched(slot, kbn::kSlotLoop);
    // With 3 loops open and n = 2, k is 1: record 1 becomes the innermost and the deeper one is
    // dropped.
    int32_t k = context.mLoopDepth - static_cast<int32_t>(n);
    if (k >= static_cast<int32_t>(kNestingLimit)) return DamagedCommand();
    LoopRecord& loop = context.mLoops[static_cast<size_t>(k)];
    context.mLoopDepth = static_cast<int8_t>(k + 1);
    context.mCommandIndex = loop.mEnd;
    context.mBlockDepth = static_cast<int8_t>(loop.mSavedBlockDepth);
    // A count of -1 runs endlessly in NextRound, so the count must be replaced as well as the
    // counter.
    if (breaking) loop.mCounter = loop.mCount = 0;
    return 0;
}

}  // namespace

int8_t LoopCommand() {
    if (FetchArguments(kbn::kSlotLoop) != 0) return -1;
    std::span<const ArgumentRecord> records = CurrentRecords();
    if (records.size() < 2) return DamagedCommand();
    ExecContext& context = *g_CurrentContext;
    int32_t d = context.mLoopDepth;
    if (d < 0 || d >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotLoop);
    LoopRecord& loop = context.mLoops[static_cast<size_t>(d)];
    // The index is already past the LOOP here, so it names the first command of the body.
    loop.mBody = context.mCommandIndex;
    loop.mSavedBlockDepth = static_cast<uint8_t>(context.mBlockDepth);
    loop.mEnd = records[1].mLength;
    loop.mCounter = 1;
    if (!EvalRecordInt(records[0], loop.mCount)) return -1;
    context.mLoopDepth = static_cast<int8_t>(d + 1);
    if (d + 1 >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotLoop);
    if (loop.mCount == 0) {
        // The LOOP_END closes the loop without running the body.
        loop.mCounter = 0;
        context.mCommandIndex = loop.mEnd;
    }
    return 0;
}

int8_t LoopBreakCommand() { return LeaveLoops(kSlotLoopBreak, true); }
int8_t LoopContinueCommand() { return LeaveLoops(kSlotLoopContinue, false); }

int8_t LoopEndCommand() {
    ExecContext& context = *g_CurrentContext;
    int32_t d = context.mLoopDepth;
    if (d <= 0 || d > static_cast<int32_t>(kNestingLimit)) {
        return Refuse(108120);
    }
    int32_t body = 0;
    if (NextRound(context, d, body)) context.mCommandIndex = body;
    return 0;
}
