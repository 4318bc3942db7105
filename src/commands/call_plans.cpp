#include "commands/call_plans.h"

#include "commands/call_commands.h"
#include "commands/command_plan.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/label_index.h"
#include "script/run_next.h"
#include "script/state.h"

namespace {

constexpr uint32_t kSlotReturn = 77;

// The integer places of a call or a return: the first argument id and how many there are.
struct IntPlaces {
    uint32_t mSlot;
    uint32_t mFirstId;
};
constexpr IntPlaces kGosubPlaces = {kbn::kSlotGosub, 1};
constexpr IntPlaces kReturnPlaces = {kSlotReturn, 0};

// Binds the values of the given places in the current epoch: fast when their forms read
// them all.
void BindPlaces(CommandPlan& plan) {
    plan.mEpoch = g_VariableEpoch;
    plan.mFastEpoch = 0;
    for (size_t i = 0; i < plan.mCounts[0]; ++i)
        if (plan.mIntGiven[i] != 0 && (!BindValue(plan.mInts[i]) || !HasForm(plan.mInts[i]))) return;
    plan.mFastEpoch = plan.mEpoch;
}

// Whether the value forms do the whole run.
bool FastPlaces(CommandPlan& plan) {
    if (plan.mEpoch != g_VariableEpoch) [[unlikely]]
        BindPlaces(plan);
    return plan.mFastEpoch == g_VariableEpoch;
}

// One side of a frame: the integers given (read by their forms; the places are of another
// frame than the values read), the other places (none given) cleared.
inline void WritePlaces(const CommandPlan& plan, const ExecContext& context, std::array<int64_t, kCallParameters>& ints,
                 std::array<double, kCallParameters>& reals, std::array<std::string, kCallParameters>& texts,
                 std::array<std::array<uint8_t, kCallParameters>, kCallKinds>& given) {
    const std::array<uint8_t, kCallKinds> counts = plan.mCounts;
    for (size_t i = 0; i < counts[0]; ++i) {
        uint8_t g = plan.mIntGiven[i];
        given[0][i] = g;
        ints[i] = g != 0 ? ReadForm(plan.mInts[i], context) : 0;
    }
    for (size_t i = 0; i < counts[1]; ++i) {
        given[1][i] = 0;
        reals[i] = 0.0;
    }
    for (size_t i = 0; i < counts[2]; ++i) {
        given[2][i] = 0;
        texts[i].clear();
    }
}

// Moves the context to command `index` of script `script`; within the script it goes on
// there at once.
int8_t JumpTo(ExecContext& context, CommandStep& step, uint32_t runs, int32_t index, uint32_t script) {
    if (script == context.mScript && context.mImage.mCommandCount > 0) return RunAt(context, step, runs, index);
    EnterStep(context, step);
    context.mCommandIndex = index;
    return SwitchScript(context, script) ? int8_t{0} : int8_t{-1};
}

int8_t GosubPrepared(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    int32_t d = context.mCallDepth;
    const LabelEntry* label = plan.mLabel;
    if (d < 0 || d + 1 >= static_cast<int32_t>(kNestingLimit) || label == nullptr || !FastPlaces(plan)) [[unlikely]]
        return RunHandler(context, step, 0);
    CallFrame& callee = CallFrameAt(context, d + 1);
    callee.mParamCounts = plan.mCounts;
    if (plan.mCopyValues) WritePlaces(plan, context, callee.mIntParams, callee.mRealParams, callee.mStringParams, callee.mParamGiven);
    CallFrame& caller = CallFrameAt(context, d);
    caller.mReturnIndex = static_cast<int32_t>(plan.mIndex) + 1;
    caller.mReturnScript = context.mScript;
    caller.mLine = plan.mLine;
    caller.mSavedBlockDepth = static_cast<uint8_t>(context.mBlockDepth);
    caller.mSavedLoopDepth = static_cast<uint8_t>(context.mLoopDepth);
    context.mCallDepth = static_cast<int8_t>(d + 1);
    return JumpTo(context, step, runs, label->mCommandIndex, label->mScript);
}

int8_t ReturnPrepared(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    int32_t d = context.mCallDepth;
    // Returning from the top level is the handler's (it ends the thread or reports).
    if (d <= 0 || d >= static_cast<int32_t>(kNestingLimit) || !FastPlaces(plan)) [[unlikely]]
        return RunHandler(context, step, 0);
    CallFrame& caller = CallFrameAt(context, d - 1);
    caller.mReturnCounts = plan.mCounts;
    if (plan.mCopyValues) WritePlaces(plan, context, caller.mIntReturns, caller.mRealReturns, caller.mStringReturns, caller.mReturnGiven);
    context.mCallDepth = static_cast<int8_t>(d - 1);
    return JumpTo(context, step, runs, caller.mReturnIndex, caller.mReturnScript);
}

// Prepares the integer places of the records; false when a record is one the plan does not
// do (a real or text value, an argument with a bound check, one the fetch would refuse). The
// label record of GOSUB (id 0) is left to the caller.
bool PreparePlaces(const ExecContext& context, std::span<const ArgumentRecord> records, IntPlaces places,
                   CommandPlan& plan) {
    for (const ArgumentRecord& record : records) {
        const ArgumentDescriptor* descriptor = FindArgumentDescriptor(places.mSlot, record.mId);
        if (descriptor == nullptr || descriptor->mRange != kbn::kRangeNone) return false;
        if (places.mFirstId == 1 && record.mId == 0) {
            if (descriptor->mKind != kbn::kValueString) return false;
            continue;
        }
        uint32_t place = record.mId - places.mFirstId;
        std::span<const uint8_t> bytes;
        if (record.mId < places.mFirstId || place >= kCallParameters || descriptor->mKind != kbn::kValueNumeric ||
            !ExpressionInView(context.mImage, record) || !RecordBytes(record, bytes) ||
            !PrepareValue(bytes, record.mType, plan.mInts[place]))
            return false;
        // Of two records with one id the later one counts.
        plan.mIntGiven[place] = 1;
    }
    plan.mCounts = CallCounts(context.mImage.mExtra[plan.mIndex]);
    return true;
}

}  // namespace

void PlanGosub(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    int32_t label = -1;
    for (const ArgumentRecord& record : records) {
        if (record.mId != 0) continue;
        uint32_t index = record.mType | (static_cast<uint32_t>(record.mOperator) << 8);
        if (index != 0) {
            label = static_cast<int32_t>(index);
            break;
        }
    }
    if (label < 0) return;
    CommandPlan plan;
    plan.mIndex = static_cast<uint32_t>(g_CurrentCommandIndex);
    if (!PreparePlaces(context, records, kGosubPlaces, plan)) return;
    plan.mLine = CommandLine(context, static_cast<int32_t>(plan.mIndex));
    plan.mLabel = LabelAt(label);
    if (plan.mLabel == nullptr) return;
    // A call that names only its label leaves the places of the frame as they are.
    plan.mCopyValues = !(records.size() == 1 && records[0].mId == 0);
    step.mPlan = &KeepPlan(std::move(plan));
    step.mRun = &GosubPrepared;
}

void PlanReturn(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    CommandPlan plan;
    plan.mIndex = static_cast<uint32_t>(g_CurrentCommandIndex);
    if (!PreparePlaces(context, records, kReturnPlaces, plan)) return;
    plan.mCopyValues = !records.empty();
    step.mPlan = &KeepPlan(std::move(plan));
    step.mRun = &ReturnPrepared;
}
