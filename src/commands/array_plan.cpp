/*
 * Gives a plain ARRAY substring a shorter route than the full handler. PlanArray checks the
 * command's records and, only if all of them fit, keeps a plan and makes SubstringStep the step's
 * executor; otherwise it leaves the step as it was. On each run SubstringStep reads the variables
 * and prepared integers, cuts the text and goes on to the following command. Whatever it cannot do
 * goes to RunHandler before anything is written, so the handler starts from unchanged variables.
 */
#include "commands/array_plan.h"

#include <cstring>
#include <string_view>

#include "commands/command_plan.h"
#include "common/sjis_text.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/expression.h"
#include "script/run_next.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotArray = 100;
constexpr uint32_t kSource = 0, kDest = 1, kSubstring = 3, kPosition = 4, kLength = 5;

// The arguments the plan takes, by id (the others are the handler's).
constexpr bool Planned(uint32_t id) {
    return id == kSource || id == kDest || id == kSubstring || id == kPosition || id == kLength;
}

// A user variable named plainly (element 0): its number.
bool PlainVariable(std::span<const uint8_t> e, uint32_t& number) {
    // The exact size means the expression is this single variable instruction with nothing after
    // it.
    if (e.size() != kbn::kInstructionHeaderSize + kbn::kVariableOperandSize || e[0] != kbn::kOpVariable ||
        e[1] != kbn::kVariableOperandSize || e[2] != 0 || e[3] == kbn::kMarkerBackquote || e[3] == kbn::kMarkerHash)
        return false;
    // The number is stored low byte first: bytes 0x34, 0x12 give 0x1234.
    number = static_cast<uint32_t>(e[4]) | (static_cast<uint32_t>(e[5]) << 8);
    return number >= kbn::kFirstUserVariable;
}

// The text of a plain text variable, or null when it is not one; the fetch pushes it whole, so
// a text past the evaluation's limit is the handler's to report.
const char* PlainText(uint32_t variable, size_t& length) {
    if (variable >= g_Variables.size() || g_Variables[variable].mType != kbn::kTypeString ||
        g_Variables[variable].mCount <= 0)
        return nullptr;
    const char* text = ReadString(variable, 0);
    if (text == nullptr) text = "";
    length = std::strlen(text);
    return length <= kStringBytesLimit ? text : nullptr;
}

int8_t SubstringStep(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandPlan& plan = *step.mPlan;
    size_t length = 0, destLength = 0;
    const char* text = PlainText(plan.mVariable, length);
    int64_t substring = 0, position = 0, count = 0;
    if (text == nullptr ||
        (plan.mEntryVariable != plan.mVariable && PlainText(plan.mEntryVariable, destLength) == nullptr) ||
        !ReadPrepared(plan.mInts[0], context, substring) || !ReadPrepared(plan.mInts[1], context, position) ||
        (plan.mIntGiven[2] != 0 && !ReadPrepared(plan.mInts[2], context, count))) [[unlikely]]
        return RunHandler(context, step, 0);
    std::string_view source(text, length);
    // Positions count from 1, and 0 or less also means the first character, as in the handler's
    // Cut: position 3 skips 2 characters.
    uint64_t skip = position > 1 ? static_cast<uint64_t>(position - 1) : 0;
    size_t start = 0, span = 0;
    if (!SjisCharacterOffset(source, skip, start) || start >= source.size()) [[unlikely]]
        return RunHandler(context, step, 0);
    std::string_view rest = source.substr(start);
    if (plan.mIntGiven[2] == 0) span = rest.size();
    else if (count < 0 || !SjisCharacterOffset(rest, static_cast<uint64_t>(count), span)) [[unlikely]]
        return RunHandler(context, step, 0);
    const StringCell& cell = g_Variables[plan.mEntryVariable].mStrings[0];
    // The cell must already hold the result and its closing NUL, so a 5-byte result needs a
    // capacity of 6; a smaller cell is left to the handler.
    if (cell.mCapacity < span + 1) [[unlikely]]
        return RunHandler(context, step, 0);
    // The source may be the destination.
    plan.mJoined.assign(rest.substr(0, span));
    WriteString(plan.mEntryVariable, 0, plan.mJoined.data(), plan.mJoined.size());
    return RunFollowing(context, step, runs);
}

}  // namespace

void PlanArray(ExecContext& context, CommandStep& step) {
    std::span<const ArgumentRecord> records = CurrentRecords();
    CommandPlan plan;
    uint32_t seen = 0;
    bool dest = false;
    for (const ArgumentRecord& record : records) {
        const ArgumentDescriptor* descriptor = FindArgumentDescriptor(kSlotArray, record.mId);
        std::span<const uint8_t> bytes;
        uint32_t bit = 1u << (record.mId & 31);
        // Planned comes first because the bit is made from the id modulo 32: id 35 would share the
        // bit of id 3. A repeated argument also leaves the command to the handler.
        if (!Planned(record.mId) || (seen & bit) != 0 || descriptor == nullptr || descriptor->mRange != kbn::kRangeNone ||
            descriptor->mKind != kbn::kValueNumeric || !ExpressionInView(context.mImage, record) ||
            !RecordBytes(record, bytes))
            return;
        seen |= bit;
        if (record.mId == kSource || record.mId == kDest) {
            uint32_t variable = 0;
            if (!PlainVariable(bytes, variable)) return;
            (record.mId == kSource ? plan.mVariable : plan.mEntryVariable) = variable;
            dest = dest || record.mId == kDest;
            continue;
        }
        // Ids 3, 4 and 5 become places 0, 1 and 2, the order in which SubstringStep reads
        // substring, position and length.
        size_t place = record.mId - kSubstring;
        if (!PrepareValue(bytes, record.mType, plan.mInts[place])) return;
        plan.mIntGiven[place] = 1;
    }
    // The length may be absent, and the cut then runs to the end of the text.
    if ((seen & (1u << kSource)) == 0 || (seen & (1u << kSubstring)) == 0 || (seen & (1u << kPosition)) == 0) return;
    if (!dest) plan.mEntryVariable = plan.mVariable;
    step.mPlan = &KeepPlan(std::move(plan));
    step.mRun = &SubstringStep;
}
