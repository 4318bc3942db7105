/*
 * Runs IF blocks as a stack in the execution context: IfCommand fills the record at the current
 * depth and IfEndCommand drops it. Between them, the other commands move control by setting the
 * context's command index to a target from their own records or to the head or end kept in the
 * block. A jump to a block's end leaves it open for the IF_END there to close.
 */
#include "commands/block_commands.h"

#include "commands/nesting.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/state.h"

namespace {

constexpr uint32_t kSlotElse = 11;
constexpr uint32_t kSlotBranchEnd = 46;
constexpr uint32_t kSlotIfBreak = 47;
constexpr uint32_t kSlotIfRetest = 48;
constexpr uint32_t kSlotIfEnd = 49;

// The open block a branch belongs to, or null when no block is open.
BlockRecord* InnermostBlock(ExecContext& context) {
    int32_t d = context.mBlockDepth;
    if (d <= 0 || d > static_cast<int32_t>(kNestingLimit)) return nullptr;
    return &context.mBlocks[static_cast<size_t>(d - 1)];
}

// IF_BREAK and IF_RETEST: the block n levels out (n = argument 0, 1 when absent). -1 after
// a report, 0 when n is not above 0 (the command does nothing), 1 with `k` its index.
int BlockLevelsOut(uint32_t slot, int32_t& k) {
    if (FetchArguments(slot) != 0) return -1;
    int64_t n = ArgGiven(0) != 0 ? ArgInt(0) : 1;
    if (n <= 0) return 0;
    ExecContext& context = *g_CurrentContext;
    // Checked before the cast below, so `n` is known to fit. At depth 3, n = 1 gives index 2, the
    // innermost block, and n = 3 gives index 0.
    if (n > context.mBlockDepth) return ReportUnmatched(slot, kbn::kSlotIf);
    k = context.mBlockDepth - static_cast<int32_t>(n);
    if (k >= static_cast<int32_t>(kNestingLimit)) return DamagedCommand();
    return 1;
}

}  // namespace

int8_t IfCommand() {
    std::span<const ArgumentRecord> records = CurrentRecords();
    // Record 0 holds the condition; the length fields of records 1 and 2 hold the else target and
    // the end index.
    if (records.size() < 3) return DamagedCommand();
    ExecContext& context = *g_CurrentContext;
    int32_t d = context.mBlockDepth;
    if (d < 0 || d >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotIf);
    BlockRecord& block = context.mBlocks[static_cast<size_t>(d)];
    block.mHead = g_CurrentCommandIndex;
    block.mSavedLoopDepth = static_cast<uint8_t>(context.mLoopDepth);
    block.mEnd = records[2].mLength;
    context.mBlockDepth = static_cast<int8_t>(d + 1);
    // The last place is filled but already counts as too deep, so the deepest IF that runs is one
    // level below the limit.
    if (d + 1 >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotIf);

    int64_t condition = 0;
    if (!EvalRecordInt(records[0], condition)) return -1;
    // An else target of 0 means no other branch: with targets 12 and 20 a false condition goes to
    // 12, with 0 and 20 to 20. A true condition just runs on into the next command.
    if (condition == 0) context.mCommandIndex = records[1].mLength != 0 ? records[1].mLength : block.mEnd;
    return 0;
}

int8_t ElseCommand() {
    ExecContext& context = *g_CurrentContext;
    BlockRecord* block = InnermostBlock(context);
    if (block == nullptr) return ReportUnmatched(kSlotElse, kbn::kSlotIf);
    std::span<const ArgumentRecord> records = CurrentRecords();
    // A plain ELSE has nothing to test, so its body simply follows.
    if (records.empty()) return 0;
    int64_t condition = 0;
    if (!EvalRecordInt(records[0], condition)) return -1;
    if (condition == 0) {
        // A failed else-if goes to the next branch, or to the block's end when it has none.
        int32_t next = records.size() > 1 ? records[1].mLength : 0;
        context.mCommandIndex = next != 0 ? next : block->mEnd;
    }
    return 0;
}

int8_t BranchEndCommand() {
    ExecContext& context = *g_CurrentContext;
    BlockRecord* block = InnermostBlock(context);
    if (block == nullptr) return ReportUnmatched(kSlotElse, kbn::kSlotIf);
    context.mCommandIndex = block->mEnd;
    return 0;
}


int8_t IfBreakCommand() {
    int32_t k = 0;
    int found = BlockLevelsOut(kSlotIfBreak, k);
    if (found <= 0) return static_cast<int8_t>(found);
    ExecContext& context = *g_CurrentContext;
    const BlockRecord& block = context.mBlocks[static_cast<size_t>(k)];
    // The block's own IF_END then closes it.
    context.mBlockDepth = static_cast<int8_t>(k + 1);
    context.mCommandIndex = block.mEnd;
    // Loops begun inside the block are abandoned with it, so the loop depth returns to what it was
    // at the IF.
    context.mLoopDepth = static_cast<int8_t>(block.mSavedLoopDepth);
    return 0;
}

int8_t IfRetestCommand() {
    int32_t k = 0;
    int found = BlockLevelsOut(kSlotIfRetest, k);
    if (found <= 0) return static_cast<int8_t>(found);
    ExecContext& context = *g_CurrentContext;
    const BlockRecord& block = context.mBlocks[static_cast<size_t>(k)];
    // The IF runs again and opens the block anew.
    context.mCommandIndex = block.mHead;
    context.mLoopDepth = static_cast<int8_t>(block.mSavedLoopDepth);
    // Depth k makes the repeated IF fill the same place again; k + 1 would nest one level deeper
    // with each retest.
    context.mBlockDepth = static_cast<int8_t>(k);
    return 0;
}

int8_t IfEndCommand() {
    ExecContext& context = *g_CurrentContext;
    if (InnermostBlock(context) == nullptr) return ReportUnmatched(kSlotIfEnd, kbn::kSlotIf);
    context.mBlockDepth = static_cast<int8_t>(context.mBlockDepth - 1);
    // The depth is already lowered, so it now indexes the block just closed.
    context.mBlocks[static_cast<size_t>(context.mBlockDepth)].mEnd = 0;
    return 0;
}
