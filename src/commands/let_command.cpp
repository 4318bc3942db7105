/*
 * Carries out assignments. LetCommand evaluates the target record to learn the variable, the
 * element and whether the whole variable is meant, then chooses one of three paths. System
 * variables go through a table of writers, most of which pass the value to the engine hooks; a
 * whole user variable is declared anew with the value; a single element is changed by the
 * operator. The value is evaluated inside the chosen path, because the target decides its type.
 */
#include "commands/let_command.h"

#include <array>
#include <string>

#include "commands/state.h"
#include "core/error_report.h"
#include "script/assignment_operators.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/expression.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kInputSlots = 1024;

// The storage index of an element, or -1 when it lies outside the variable (the store's rule:
// the low 32 bits, signed).
int64_t ElementIndex(const VariableEntry& entry, int64_t element) {
    // Element 4294967297 wraps to 1, while 4294967295 becomes -1 and so lies outside.
    int32_t e = static_cast<int32_t>(static_cast<uint32_t>(element));
    return (e >= 0 && e < entry.mCount) ? e : -1;
}

// Assigns to the variable as a whole through the Declare calls. The entry only supplies the type,
// and the operator is not passed in, so it has no effect on this path.
int8_t LetWhole(VariableEntry& entry, uint32_t v, const ArgumentRecord& value) {
    switch (entry.mType) {
        case kbn::kTypeInt: {
            int64_t x = 0;
            if (!EvalRecordInt(value, x)) return -1;
            return DeclareInt(v, x) == 0 ? 0 : -1;
        }
        case kbn::kTypeReal: {
            double x = 0.0;
            if (!EvalRecordReal(value, x)) return -1;
            return DeclareReal(v, x) == 0 ? 0 : -1;
        }
        case kbn::kTypeString: {
            std::string text;
            if (!EvalRecordString(value, text)) return -1;
            return DeclareString(v, text.data(), text.size()) == 0 ? 0 : -1;
        }
        default: return Refuse(101140);
    }
}

// Numbers are evaluated before the element is checked: an error in the value is still reported
// when the element lies outside, but a good value is then dropped without a report.
int8_t LetElement(VariableEntry& entry, uint32_t v, int64_t element, uint8_t op, const ArgumentRecord& value) {
    switch (entry.mType) {
        case kbn::kTypeInt: {
            int64_t x = 0;
            if (!EvalRecordInt(value, x)) return -1;
            int64_t i = ElementIndex(entry, element);
            if (i >= 0) ApplyIntOperator(op, entry.mInts[static_cast<size_t>(i)], x);
            return 0;
        }
        case kbn::kTypeReal: {
            double x = 0.0;
            if (!EvalRecordRealStrict(value, x)) return -1;
            int64_t i = ElementIndex(entry, element);
            if (i >= 0) ApplyRealOperator(op, entry.mReals[static_cast<size_t>(i)], x);
            return 0;
        }
        case kbn::kTypeString: {
            // Texts know two operators, 0 to set and 1 to append; any other is refused before the
            // value is evaluated.
            if (op > 1) return Refuse(101140);
            std::string text;
            if (!EvalRecordString(value, text)) return -1;
            // An element outside the variable takes nothing and the thread goes on, as for numbers.
            if (ElementIndex(entry, element) < 0) return 0;
            if (op == 0) return WriteString(v, element, text.data(), text.size()) == 0 ? 0 : -1;
            const char* current = ReadString(v, element);
            if (current == nullptr) return 0;
            // The old text goes in front: "ab" with the value "cd" gives "abcd". The join is made
            // in the local string, so the store's pointer is no longer needed when the write
            // begins.
            text.insert(0, current);
            return WriteString(v, element, text.data(), text.size()) == 0 ? 0 : -1;
        }
        default: return Refuse(101140);
    }
}

// Writers of the system variables that accept LET, by number; the others report 101150.
using SystemWriter = int8_t (*)(uint32_t v, int64_t element, uint8_t op, const ArgumentRecord& value);

// 50, 51, 52: the element parameter is a variable reference; the variable it names takes the
// value (integers by the operator, reals and texts set).
int8_t ThroughReference(uint32_t v, int64_t reference, uint8_t op, const ArgumentRecord& value) {
    // The reference packs the variable number into the high 32 bits and the element into the low
    // 32: 600 * 2^32 + 2 means element 2 of variable 600.
    uint32_t target = static_cast<uint32_t>(static_cast<uint64_t>(reference) >> 32);
    int64_t element = static_cast<uint32_t>(reference);
    uint8_t wanted = v == 50 ? kbn::kTypeInt : v == 51 ? kbn::kTypeReal : kbn::kTypeString;
    VariableEntry* entry = FindVariable(target);
    // A reference to a system variable is refused, since writing it here would bypass the writer
    // table. The null test must come before the type is read.
    if (target < kbn::kFirstUserVariable || entry == nullptr || entry->mType != wanted) return Refuse(108230);
    return LetElement(*entry, target, element, wanted == kbn::kTypeInt ? op : 0, value);
}

CallFrame* CurrentCallFrame() {
    // Without a current context there is no frame; the two parameter writers then evaluate the
    // value and store nothing.
    ExecContext* c = g_CurrentContext;
    return c != nullptr ? EnsureCallFrame(*c, c->mCallDepth) : nullptr;
}

// 53 and 54: a parameter of the current call level that was passed (1 up to the count).
int8_t IntParameter(uint32_t, int64_t p, uint8_t op, const ArgumentRecord& value) {
    int64_t x = 0;
    if (!EvalRecordInt(value, x)) return -1;
    CallFrame* f = CurrentCallFrame();
    // Script parameters count from 1, so p = 3 writes place 2. A number outside the passed count
    // is ignored without a report.
    if (f != nullptr && p >= 1 && p <= f->mParamCounts[0]) ApplyIntOperator(op, f->mIntParams[static_cast<size_t>(p - 1)], x);
    return 0;
}
int8_t RealParameter(uint32_t, int64_t p, uint8_t op, const ArgumentRecord& value) {
    double x = 0.0;
    if (!EvalRecordRealStrict(value, x)) return -1;
    CallFrame* f = CurrentCallFrame();
    // Operators above 4 leave a real parameter unchanged.
    if (f != nullptr && op <= 4 && p >= 1 && p <= f->mParamCounts[1])
        ApplyRealOperator(op, f->mRealParams[static_cast<size_t>(p - 1)], x);
    return 0;
}

// Engine state: the value as an integer, the operator byte not applied.
template <void (*Store)(uint32_t v, int64_t element, int64_t x)>
int8_t EngineState(uint32_t v, int64_t element, uint8_t, const ArgumentRecord& value) {
    // Store is a template argument, so each setter below becomes a plain function of the
    // SystemWriter type and fits the table.
    int64_t x = 0;
    if (!EvalRecordInt(value, x)) return -1;
    Store(v, element, x);
    return 0;
}

// The dropped-file list is never read past its end: a larger count is cut to the names held.
void DroppedCount(uint32_t, int64_t, int64_t x) {
    int64_t held = g_EngineHooks.mDroppedFileListSize();
    // With 3 names held, 5 is stored as 3 and -1 as 0.
    g_EngineHooks.mSetDroppedFileCount(x < 0 ? 0 : x > held ? held : x);
}
// Only the low byte of the value is passed on: 256 arrives as 0.
void WindowRequest(uint32_t v, int64_t, int64_t x) { g_EngineHooks.mSetWindowRequest(v, static_cast<uint8_t>(x)); }
void MenuCommand(uint32_t, int64_t, int64_t x) { g_EngineHooks.mSetLastMenuCommand(x); }
void LastKey(uint32_t, int64_t, int64_t x) { g_EngineHooks.mSetLastKeyDown(x); }
void ClickFlags(uint32_t, int64_t, int64_t x) { g_EngineHooks.mSetClickFlags(x); }

// The input slot a key or joystick variable names, as its reader maps it; -1 for none.
int64_t InputSlot(uint32_t v, int64_t p) {
    // From slot 384 on, each group takes 36 slots: 4 for the variables 276 to 279, then 32 for
    // 280. So 278 with p = 1 gives 384 + 36 + 2 = 422, and 280 with p = 33 gives 388 + 36 + 1 =
    // 425. Variables 281 to 414 repeat the layout of 147 to 280.
    int64_t slot = -1;
    if (v == 144) slot = p >= 1 ? p : -1;
    else if (v >= 147 && v <= 275) slot = KeyMapSlot(v - 147);
    else if (v >= 276 && v <= 279) slot = 384 + 36 * p + (v - 276);
    else if (v == 280) slot = p >= 0 ? 388 + 36 * (p / 32) + (p % 32) : -1;
    else if (v >= 281 && v <= 409) slot = KeyMapSlot(v - 281);
    else if (v >= 410 && v <= 413) slot = 384 + 36 * p + (v - 410);
    else if (v == 414) slot = p >= 0 ? 388 + 36 * (p / 32) + (p % 32) : -1;
    // The last slot is 1023, which 280 reaches with p = 567; p = 568 would give 1024 and becomes
    // -1, which both callers skip.
    return (slot >= 0 && slot < kInputSlots) ? slot : -1;
}
void KeyCounter(uint32_t v, int64_t p, int64_t x) {
    int64_t slot = InputSlot(v, p);
    if (slot >= 0) g_EngineHooks.mSetKeyCounter(static_cast<uint32_t>(slot), x);
}
void PressCount(uint32_t v, int64_t p, int64_t x) {
    int64_t slot = InputSlot(v, p);
    if (slot >= 0) g_EngineHooks.mSetKeyPressCount(static_cast<uint32_t>(slot), x);
}

// Sets a text whole, whatever the operator. By the table only 122 and 123 come to the message
// hook.
int8_t Text(uint32_t v, int64_t, uint8_t, const ArgumentRecord& value) {
    std::string t;
    if (!EvalRecordString(value, t)) return -1;
    if (v == 128) g_LayerPath.assign(t);
    else if (v == 131) g_MenuPath.assign(t);
    else g_EngineHooks.mSetMessageText(v, t);
    return 0;
}

// Built at compile time with one place for each system variable number. Numbers not filled in stay
// null, and LetCommand refuses those; a new writable variable needs an entry here.
constexpr std::array<SystemWriter, kbn::kFirstUserVariable> SystemWriters() {
    std::array<SystemWriter, kbn::kFirstUserVariable> t{};
    t[15] = &EngineState<&DroppedCount>;
    t[50] = t[51] = t[52] = &ThroughReference;
    t[53] = &IntParameter;
    t[54] = &RealParameter;
    for (uint32_t v = 117; v <= 120; ++v) t[v] = &EngineState<&WindowRequest>;
    t[122] = t[123] = t[128] = t[131] = &Text;
    t[132] = &EngineState<&MenuCommand>;
    t[144] = &EngineState<&KeyCounter>;
    t[145] = &EngineState<&LastKey>;
    t[146] = &EngineState<&ClickFlags>;
    for (uint32_t v = 147; v <= 280; ++v) t[v] = &EngineState<&KeyCounter>;
    for (uint32_t v = 281; v <= 414; ++v) t[v] = &EngineState<&PressCount>;
    return t;
}

constexpr std::array<SystemWriter, kbn::kFirstUserVariable> kSystemWriters = SystemWriters();

}  // namespace

int8_t LetCommand() {
    std::span<const ArgumentRecord> records = CurrentRecords();
    if (records.size() < 2) return DamagedCommand();
    int64_t ignored = 0;
    // Run for what the evaluator remembers, not for its result. The variable, element and whole
    // flag must be read before the value record is evaluated, because that evaluation may name
    // variables of its own.
    if (!EvalRecordInt(records[0], ignored)) return -1;
    uint32_t v = ExprLastVariable();
    int64_t element = ExprLastElement();
    bool whole = ExprWholeVariable();
    // The operator belongs to the target record, not to the value record.
    uint8_t op = records[0].mOperator;
    const ArgumentRecord& value = records[1];

    // The table has exactly kFirstUserVariable places, so this test also keeps the index in range.
    if (v < kbn::kFirstUserVariable) {
        SystemWriter writer = kSystemWriters[v];
        if (writer == nullptr) return Refuse(101150);
        return writer(v, element, op, value);
    }
    VariableEntry* entry = FindVariable(v);
    if (entry == nullptr) return Refuse(108010);
    return whole ? LetWhole(*entry, v, value) : LetElement(*entry, v, element, op, value);
}
