/*
 * Fills the shared g_ArgSlots from the argument records of the running command and serves handlers
 * from there. A fetch maps each argument id to its record position, evaluates the expression by
 * the kind in the command table and checks its range. The accessors go from id to position to
 * value, so they are meaningful only after a successful fetch and until the next one overwrites
 * the slots.
 */
#include "script/argument_fetch.h"

#include <new>

#include "core/error_report.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/range_check.h"
#include "script/script_image.h"
#include "script/state.h"

namespace {

// Evaluates one record into position p by its descriptor; 0 or -1 after a report.
int FetchOne(const ScriptView& view, const ArgumentRecord& record, const ArgumentDescriptor& descriptor, uint32_t p,
             bool callStrings) {
    ArgumentSlots& a = g_ArgSlots;
    // A kind above raw evaluates nothing; the argument counts as given and keeps the zeros set by
    // Fetch.
    if (descriptor.mKind > kbn::kValueRaw) return 0;
    std::span<const uint8_t> bytes;
    if (ExpressionInView(view, record)) bytes = {view.mExprBase + record.mOffset, static_cast<size_t>(record.mLength)};
    else if (!ArgumentExpression(view, record, bytes)) return -1;
    if (descriptor.mKind == kbn::kValueRaw) {
        // Only the pointer is kept, so the raw bytes must outlive the handler's use of them.
        a.mRaw[p] = bytes.data();
        a.mRawLength[p] = static_cast<uint32_t>(bytes.size());
        return 0;
    }
    if (descriptor.mKind == kbn::kValueNumeric) {
        if (!EvalInt(record.mType, bytes.data(), bytes.size(), a.mInt[p])) return -1;
    } else {
        uint8_t type = callStrings ? kbn::kExprStringInt : record.mType;
        if (!EvalString(type, a.mString[p], bytes.data(), bytes.size())) return -1;
    }
    // These describe the evaluation just made, so they are read before the next argument is
    // evaluated.
    a.mVariable[p] = ExprLastVariable();
    a.mElement[p] = ExprLastElement();
    a.mWhole[p] = ExprWholeVariable();
    return 0;
}

int Fetch(uint32_t slot, bool callStrings) {
    ArgumentSlots& a = g_ArgSlots;
    // Clearing the map is what makes the previous command's ids read as missing; values left at
    // its positions can no longer be reached by id.
    a.mPositionOfId.fill(0);
    a.mCount = 0;
    const ExecContext* context = g_CurrentContext;
    if (context == nullptr) return 0;
    const ScriptView& view = context->mImage;
    int32_t i = g_CurrentCommandIndex;
    // The unsigned comparison also rejects a negative index: -1 becomes 4294967295. The command
    // then simply has no arguments.
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(view.mCommandCount)) return 0;
    // The load checked both limits: at most 103 records, ids below 100.
    uint32_t count = view.mArgCount[i];
    const ArgumentRecord* records = view.mArgs[i];
    // Set before anything is evaluated, so after a failure the count may include positions that
    // were not filled by this fetch.
    a.mCount = count;
    for (uint32_t p = 1; p <= count; ++p) {
        const ArgumentRecord& r = records[p - 1];
        a.mId[p] = r.mId;
        a.mType[p] = r.mType;
        a.mOperator[p] = r.mOperator;
        a.mLength[p] = r.mLength;
        a.mOffset[p] = r.mOffset;
        // FetchOne writes just the fields of the argument's kind, so the others are reset here to
        // keep an earlier command's values out.
        a.mInt[p] = 0;
        a.mRaw[p] = nullptr;
        a.mRawLength[p] = 0;
        a.mVariable[p] = 0;
        a.mElement[p] = 0;
        a.mWhole[p] = false;
        a.mString[p].clear();
        // If an id occurs twice, the later position wins: id 7 in records 1 and 3 maps to position
        // 3.
        a.mPositionOfId[r.mId] = static_cast<uint8_t>(p);
        const ArgumentDescriptor* descriptor = FindArgumentDescriptor(slot, r.mId);
        if (descriptor == nullptr) {
            // The command table does not describe this argument: the script and the table
            // disagree, so the script is damaged.
            return Refuse(901040, {ScriptFileName(context->mScript)});
        }
        if (FetchOne(view, r, *descriptor, p, callStrings) != 0) return -1;
        // The names are looked up only for a report.
        if (descriptor->mRange != kbn::kRangeNone && RangeViolation(descriptor->mRange, a.mInt[p]) != 0) {
            CheckArgumentRange(descriptor->mRange, a.mInt[p], CommandName(slot), descriptor->mName);
            return -1;
        }
    }
    return 0;
}

// Position 0 is never written, because Fetch starts at 1; accessors can therefore index with this
// result unchecked and read zeros for an unknown id.
uint32_t PositionOf(uint32_t id) { return id < kbn::kArgIdLimit ? g_ArgSlots.mPositionOfId[id] : 0; }

}  // namespace

int FetchArguments(uint32_t slot) { return Fetch(slot, false); }
int FetchCallArguments(uint32_t slot) { return Fetch(slot, true); }

uint32_t ArgGiven(uint32_t id) { return PositionOf(id); }
int64_t ArgInt(uint32_t id) { return g_ArgSlots.mInt[PositionOf(id)]; }
const char* ArgString(uint32_t id) {
    uint32_t p = PositionOf(id);
    // The text belongs to the slot and changes with the next fetch; copy it to keep it longer.
    return p != 0 ? g_ArgSlots.mString[p].c_str() : "";
}
std::span<const uint8_t> ArgRaw(uint32_t id) {
    uint32_t p = PositionOf(id);
    if (p == 0 || g_ArgSlots.mRaw[p] == nullptr) return {};
    return std::span<const uint8_t>(g_ArgSlots.mRaw[p], g_ArgSlots.mRawLength[p]);
}
ArgumentTarget ArgTarget(uint32_t id) {
    uint32_t p = PositionOf(id);
    return ArgumentTarget{g_ArgSlots.mVariable[p], g_ArgSlots.mElement[p]};
}
bool ArgWhole(uint32_t id) { return g_ArgSlots.mWhole[PositionOf(id)]; }
uint8_t ArgOperator(uint32_t id) { return g_ArgSlots.mOperator[PositionOf(id)]; }
uint8_t ArgType(uint32_t id) { return g_ArgSlots.mType[PositionOf(id)]; }
int32_t ArgLength(uint32_t id) { return g_ArgSlots.mLength[PositionOf(id)]; }
uint32_t ArgCount() { return g_ArgSlots.mCount; }
