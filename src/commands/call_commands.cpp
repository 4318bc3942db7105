/*
 * Moves a script context between labels and between subroutine levels. Each handler works on the
 * command named by the current-command globals and returns 0 to go on or -1 to stop. GOSUB puts
 * the passed values in the frame one level up and its return point in the frame of the present
 * level, and only then raises the depth. RETURN goes the other way: it leaves its values in the
 * caller's frame, lowers the depth and resumes at the saved point. GOTO keeps the call depth but
 * recomputes the block and loop depths from the label.
 */
#include "commands/call_commands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "commands/nesting.h"
#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/expression.h"
#include "script/label_index.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

constexpr uint32_t kSlotLabelExists = 53;
constexpr uint32_t kSlotReturn = 77;

// Call values per kind: 0 integers, 1 reals, 2 texts.
constexpr size_t kKinds = 3;

// Indexed by the running command, because the context's own index has already moved on to the next
// one.
uint16_t CurrentExtra(const ExecContext& context) { return context.mImage.mExtra[g_CurrentCommandIndex]; }

// Copies the call values of the fetched arguments (first ids of the three kinds) into one side
// of a frame, clearing the places that were not given. False after a report.
bool CopyCallValues(const std::array<uint8_t, kKinds>& counts, const std::array<uint32_t, kKinds>& firstIds,
                    std::array<int64_t, kCallParameters>& ints, std::array<double, kCallParameters>& reals,
                    std::array<std::string, kCallParameters>& texts,
                    std::array<std::array<uint8_t, kCallParameters>, kKinds>& given) {
    // Only the counted places of each kind are written; the places beyond keep what an earlier
    // call left there, so readers have to check the counts.
    for (size_t i = 0; i < counts[0]; ++i) {
        uint32_t id = firstIds[0] + static_cast<uint32_t>(i);
        given[0][i] = ArgGiven(id) != 0 ? 1 : 0;
        ints[i] = given[0][i] ? ArgInt(id) : 0;
    }
    for (size_t i = 0; i < counts[1]; ++i) {
        uint32_t id = firstIds[1] + static_cast<uint32_t>(i);
        given[1][i] = ArgGiven(id) != 0 ? 1 : 0;
        reals[i] = 0.0;
        if (given[1][i]) {
            std::span<const uint8_t> raw = ArgRaw(id);
            // A real that cannot be evaluated stops the copy halfway; the places before it are
            // already overwritten, but the callers have not yet changed the call depth.
            if (!EvalRealStrict(raw.data(), raw.size(), reals[i])) return false;
        }
    }
    for (size_t i = 0; i < counts[2]; ++i) {
        uint32_t id = firstIds[2] + static_cast<uint32_t>(i);
        given[2][i] = ArgGiven(id) != 0 ? 1 : 0;
        if (given[2][i]) texts[i].assign(ArgString(id));
        else texts[i].clear();
    }
    return true;
}

// The label of GOSUB: the index the loader resolved into bytes 2-3 of the label record, or
// the fetched name looked up.
const LabelEntry* GosubLabel() {
    for (const ArgumentRecord& record : CurrentRecords()) {
        if (record.mId != 0) continue;
        // The type is the low byte and the operator the high byte: type 0x2C with operator 0x01
        // gives label 300. Zero means the loader resolved nothing, and the name is used.
        uint32_t index = record.mType | (static_cast<uint32_t>(record.mOperator) << 8);
        if (index != 0) return LabelAt(static_cast<int32_t>(index));
    }
    const char* name = ArgString(0);
    return FindLabelOrReport(name, std::strlen(name));
}

// Moves the context to a label's command and script.
int8_t JumpTo(ExecContext& context, const LabelEntry& label) {
    // The index is set before the switch and stays changed even if the switch fails and -1 is
    // returned.
    context.mCommandIndex = label.mCommandIndex;
    return SwitchScript(context, label.mScript) ? int8_t{0} : int8_t{-1};
}

}  // namespace

std::array<uint8_t, 3> CallCounts(uint16_t extra) {
    // The counts bound the loops over the frame's arrays, so a packed count of 20 is cut to 16
    // here.
    auto clamp = [](uint32_t n) { return static_cast<uint8_t>(std::min<uint32_t>(n, kCallParameters)); };
    return {clamp(kbn::ExtraIntCount(extra)), clamp(kbn::ExtraRealCount(extra)), clamp(kbn::ExtraStringCount(extra))};
}

const LabelEntry* FindLabelOrReport(const char* name, size_t length) {
    // An unknown name gives a negative index, for which LabelAt returns null.
    const LabelEntry* label = LabelAt(FindLabel(name, length));
    if (label == nullptr) ReportErrorAtF(108180, true, {std::string_view(name, length)});
    return label;
}

int8_t GotoCommand() {
    std::span<const ArgumentRecord> records = CurrentRecords();
    if (records.empty()) return DamagedCommand();
    const ArgumentRecord& record = records[0];
    const LabelEntry* label = nullptr;
    // The length field has two uses: with the test bit set it carries a resolved label index,
    // otherwise the record holds an expression that yields the name.
    uint32_t length = static_cast<uint32_t>(record.mLength);
    if ((length & kbn::kResolvedLabelTest) != 0) {
        label = LabelAt(static_cast<int32_t>(length & kbn::kResolvedLabelMask));
        if (label == nullptr) return DamagedCommand();
    } else {
        std::string name;
        if (!EvalRecordLabelName(record, name)) return -1;
        label = FindLabelOrReport(name.data(), name.size());
        if (label == nullptr) return -1;
    }

    ExecContext& context = *g_CurrentContext;
    // The label's depths count from the start of the subroutine it lies in.
    int32_t blocks = label->mBlockDepth, loops = label->mLoopDepth;
    if (context.mCallDepth > 0) {
        // The frame one level down holds the depths saved by the GOSUB that entered this
        // subroutine. If that call was made at block depth 2, a label at depth 1 sets the depth to
        // 3.
        const CallFrame* caller = FindCallFrame(context, context.mCallDepth - 1);
        if (caller != nullptr) {
            blocks += caller->mSavedBlockDepth;
            loops += caller->mSavedLoopDepth;
        }
    }
    // Both sums are checked before either is stored, so a refused jump leaves the depths untouched
    // and the narrowing casts below stay in range.
    if (blocks >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotIf);
    if (loops >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotLoop);
    context.mBlockDepth = static_cast<int8_t>(blocks);
    context.mLoopDepth = static_cast<int8_t>(loops);
    return JumpTo(context, *label);
}

int8_t GosubCommand() {
    if (FetchCallArguments(kbn::kSlotGosub) != 0) return -1;
    ExecContext& context = *g_CurrentContext;
    int32_t d = context.mCallDepth;
    // The callee uses frame d + 1, so that index too must lie below the limit.
    if (d < 0 || d + 1 >= static_cast<int32_t>(kNestingLimit)) return ReportNestingLimit(kbn::kSlotGosub);
    CallFrame& callee = *EnsureCallFrame(context, d + 1);
    std::array<uint8_t, kKinds> counts = CallCounts(CurrentExtra(context));
    callee.mParamCounts = counts;
    // A call that gives only its label leaves the old parameter values in place, although the
    // counts above are already replaced.
    bool onlyLabel = ArgCount() == 1 && ArgGiven(0) != 0;
    // Id 0 is the label, so the three kinds start at 1, 17 and 33, with 16 ids each: id 3 is
    // integer place 2.
    if (!onlyLabel && !CopyCallValues(counts, {1, 17, 33}, callee.mIntParams, callee.mRealParams,
                                      callee.mStringParams, callee.mParamGiven))
        return -1;

    const LabelEntry* label = GosubLabel();
    if (label == nullptr) return -1;

    CallFrame& caller = *EnsureCallFrame(context, d);
    // The context's index already points past the GOSUB, so this is where RETURN resumes; the line
    // below is taken from the GOSUB itself.
    caller.mReturnIndex = context.mCommandIndex;
    caller.mReturnScript = context.mScript;
    caller.mLine = CommandLine(context, g_CurrentCommandIndex);
    caller.mSavedBlockDepth = static_cast<uint8_t>(context.mBlockDepth);
    caller.mSavedLoopDepth = static_cast<uint8_t>(context.mLoopDepth);
    context.mCallDepth = static_cast<int8_t>(d + 1);
    return JumpTo(context, *label);
}

int8_t ReturnCommand() {
    if (FetchArguments(kSlotReturn) != 0) return -1;
    ExecContext& context = *g_CurrentContext;
    int32_t d = context.mCallDepth;
    if (d <= 0 || d >= static_cast<int32_t>(kNestingLimit)) {
        // A system context is not ended by a surplus RETURN; it gets a report instead.
        if (context.mIsSystem) {
            ReportUnmatched(kSlotReturn, kbn::kSlotGosub);
        } else {
            // A thread's return from its top level ends the thread.
            DiscardNode(g_CurrentThreadNode);
        }
        return -1;
    }
    // Return values go into the caller's frame, the same one that holds the return point.
    CallFrame& caller = *EnsureCallFrame(context, d - 1);
    std::array<uint8_t, kKinds> counts = CallCounts(CurrentExtra(context));
    caller.mReturnCounts = counts;
    // There is no label record here, so the ids start at 0, 16 and 32. Without arguments the old
    // return values stay, under new counts.
    if (ArgCount() >= 1 && !CopyCallValues(counts, {0, 16, 32}, caller.mIntReturns, caller.mRealReturns,
                                           caller.mStringReturns, caller.mReturnGiven))
        return -1;
    context.mCallDepth = static_cast<int8_t>(d - 1);
    context.mCommandIndex = caller.mReturnIndex;
    return SwitchScript(context, caller.mReturnScript) ? int8_t{0} : int8_t{-1};
}

int8_t LabelExistsCommand() {
    if (FetchArguments(kSlotLabelExists) != 0) return -1;
    if (ArgGiven(2) == 0) return 0;
    const char* name = ArgString(0);
    // Looked up directly and not through FindLabelOrReport, since a missing label is a valid
    // answer here and must not be reported.
    bool found = FindLabel(name, std::strlen(name)) >= 0;
    WriteNumberTarget(ArgTarget(1), found ? 1 : 0);
    return 0;
}
