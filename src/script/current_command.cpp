/*
 * Gives command handlers the running command's argument records and evaluates them in two steps:
 * RecordBytes finds the expression bytes in the current script's image, then the expression
 * machine runs them. RecordBytes and the evaluations built on it need a current context, while
 * CurrentRecords and DamagedCommand also cope with none. The remaining functions look up lines and
 * types, write results and move a context between scripts.
 */
#include "script/current_command.h"

#include "core/error_report.h"
#include "script/exec_context.h"
#include "script/expression.h"
#include "script/state.h"
#include "script/variable_store.h"

std::span<const ArgumentRecord> CurrentRecords() {
    const ExecContext* context = g_CurrentContext;
    if (context == nullptr) return {};
    const ScriptView& view = context->mImage;
    int32_t i = g_CurrentCommandIndex;
    // A negative index turns into a huge unsigned value, so this one test rejects both ends of the
    // range.
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(view.mCommandCount)) return {};
    return std::span<const ArgumentRecord>(view.mArgs[i], view.mArgCount[i]);
}

bool RecordBytes(const ArgumentRecord& record, std::span<const uint8_t>& out) {
    return ArgumentExpression(g_CurrentContext->mImage, record, out);
}

bool EvalRecordInt(const ArgumentRecord& record, int64_t& out) {
    std::span<const uint8_t> bytes;
    return RecordBytes(record, bytes) && EvalInt(record.mType, bytes.data(), bytes.size(), out);
}

bool EvalRecordReal(const ArgumentRecord& record, double& out) {
    std::span<const uint8_t> bytes;
    return RecordBytes(record, bytes) && EvalReal(record.mType, bytes.data(), bytes.size(), out);
}

bool EvalRecordRealStrict(const ArgumentRecord& record, double& out) {
    std::span<const uint8_t> bytes;
    // The record's own type is ignored here: even an expression marked as integer runs with real
    // arithmetic, whereas EvalRecordReal would convert its integer result afterwards.
    return RecordBytes(record, bytes) && EvalRealStrict(bytes.data(), bytes.size(), out);
}

bool EvalRecordLabelName(const ArgumentRecord& record, std::string& out) {
    std::span<const uint8_t> bytes;
    // The fixed type keeps integer arithmetic inside label names, even for a record whose own type
    // asks for real arithmetic.
    return RecordBytes(record, bytes) && EvalString(kbn::kExprStringInt, out, bytes.data(), bytes.size());
}

bool EvalRecordString(const ArgumentRecord& record, std::string& out) {
    std::span<const uint8_t> bytes;
    return RecordBytes(record, bytes) && EvalString(record.mType, out, bytes.data(), bytes.size());
}

int32_t CommandLine(const ExecContext& context, int32_t index) {
    const ScriptView& view = context.mImage;
    if (view.mLines == nullptr || static_cast<uint32_t>(index) >= static_cast<uint32_t>(view.mCommandCount)) return 0;
    return view.mLines[index];
}

uint8_t VariableType(uint32_t variable) {
    const VariableEntry* entry = FindVariable(variable);
    return entry != nullptr ? entry->mType : kbn::kTypeNone;
}

void WriteNumberTarget(const ArgumentTarget& target, int64_t value) { WriteInt(target.mVariable, target.mElement, value); }

void WriteEmptyTarget(const ArgumentTarget& target) {
    // A variable without an entry has type kTypeNone and therefore takes the integer path.
    if (VariableType(target.mVariable) == kbn::kTypeString) WriteString(target.mVariable, target.mElement, "", 0);
    else WriteInt(target.mVariable, target.mElement, 0);
}

int8_t DamagedCommand() {
    uint32_t script = g_CurrentContext != nullptr ? g_CurrentContext->mScript : 0;
    return Refuse(901040, {ScriptFileName(script)});
}

bool SwitchScript(ExecContext& context, uint32_t scriptNumber) {
    // The number alone is not enough: a failed AttachScript empties the view but leaves mScript
    // unchanged, so a count of 0 forces a new attach.
    if (scriptNumber == context.mScript && context.mImage.mCommandCount > 0) return true;
    return AttachScript(context, scriptNumber);
}
