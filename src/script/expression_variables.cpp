// Variable operands of the expression machine: values, references, subscripted elements,
// whole variables and the dereferencing system variables.

#include <cstring>
#include <string>

#include "script/expression_stack.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/truncate.h"
#include "script/variable_store.h"

namespace {

// A decoded variable operand. mMarker is 0 for none, 1 for a backquote and 2 for a hash; mNumber
// comes from two bytes, so it is at most 65535.
struct VariableOperand {
    uint8_t mMarker;
    uint32_t mNumber;
};

// The number is stored low byte first after the marker byte: 2C 01 (hex) is variable 300. Any
// other marker byte counts as no marker.
bool DecodeOperand(const uint8_t* operand, uint32_t length, VariableOperand& out) {
    if (length < kbn::kVariableOperandSize) return false;
    out.mMarker = operand[0] == kbn::kMarkerBackquote ? 1 : operand[0] == kbn::kMarkerHash ? 2 : 0;
    out.mNumber = static_cast<uint32_t>(operand[1]) | (static_cast<uint32_t>(operand[2]) << 8);
    return true;
}

// Packs the variable number into the upper 32 bits and the element into the lower: variable 2,
// element 5 gives 8589934597. PushDereference splits it again with a shift by 32. Because the
// parts are added, an element of 2^32 or more would carry into the number.
int64_t Reference(uint32_t number, uint64_t element) {
    return static_cast<int64_t>((static_cast<uint64_t>(number) << 32) + element);
}

// A null text is pushed as an empty string, so the slot is still a string value.
int PushText(const char* text) {
    if (text == nullptr) return PushString("", 0);
    return PushString(text, std::strlen(text));
}

// Pushes element `element` of a variable, or with a marker its reference (0 for a system
// variable): integers under integer arithmetic, reals under real arithmetic, strings as text.
int PushElement(uint32_t number, int64_t element, uint8_t marker) {
    if (marker != 0)
        return PushNumber(number < kbn::kFirstUserVariable ? 0 : Reference(number, static_cast<uint64_t>(element)));
    const VariableEntry* entry = FindVariable(number);
    // The string test comes before the choice of arithmetic, so a string variable yields text in
    // either mode. An unknown variable falls through to the numeric reads.
    if (entry != nullptr && entry->mType == kbn::kTypeString) return PushText(ReadString(number, element));
    if (RealArithmetic()) return PushReal(ReadReal(number, element));
    return PushInt(ReadInt(number, element));
}

// Checks subscripts against dimension sizes and flattens them, the last varying fastest. A
// subscript beyond the declared dimensions meets size 0, which every value passes.
bool Flatten(const VariableEntry* entry, const int64_t* subs, uint32_t count, uint64_t& element) {
    uint64_t e = 0, stride = 1;
    // Walks from the last subscript to the first. With dimensions 4 and 3, subscripts 2 and 1 give
    // 1 * 1 + 2 * 3 = element 7.
    for (uint32_t k = count; k-- > 0;) {
        int32_t size = (entry != nullptr && k < entry->mDimCount) ? entry->mDims[k] : 0;
        // The unsigned comparison also catches negatives: -1 becomes 4294967295, beyond 3 for a
        // dimension of 4. For size 0, size - 1 wraps to the largest value, which nothing exceeds.
        if (static_cast<uint32_t>(subs[k]) > static_cast<uint32_t>(size) - 1u) return false;
        e += static_cast<uint64_t>(subs[k]) * stride;
        stride *= static_cast<uint64_t>(static_cast<uint32_t>(size));
    }
    element = e;
    return true;
}

// System variables 50, 51, 52 and 70 read the variable a reference names; their parameter is
// that reference, built from the subscripts.
int PushDereference(uint32_t number, uint16_t base, uint32_t count, uint8_t marker) {
    ExpressionMachine& m = g_Expr;
    const int64_t* subs = m.mSubscripts.data();
    int64_t r = count > 0 ? subs[0] : 0;
    uint32_t target = static_cast<uint32_t>(static_cast<uint64_t>(r) >> 32);
    int64_t parameter = r;
    // With two subscripts the second replaces the element inside the reference: a reference to
    // variable 300 and then 4 reads element 4 of 300. The bound is enforced only if the target has
    // one dimension and the reference's own element lies within it.
    if (count == 2) {
        const VariableEntry* entry = FindVariable(target);
        if (entry != nullptr && entry->mDimCount == 1 &&
            static_cast<uint32_t>(r) < static_cast<uint32_t>(entry->mDims[0]) &&
            static_cast<uint32_t>(subs[1]) > static_cast<uint32_t>(entry->mDims[0]) - 1u)
            return ExprError(107010);
        parameter = Reference(target, static_cast<uint64_t>(subs[1]));
    } else if (count >= 3) {
        // With three or more, the first is the reference and the rest must match the target's
        // dimension count exactly before they are flattened.
        const VariableEntry* entry = FindVariable(target);
        if (entry == nullptr || entry->mDimCount != count - 1) return ExprError(107020);
        uint64_t e = 0;
        if (!Flatten(entry, subs + 1, count - 1, e)) return ExprError(107010);
        parameter = Reference(target, e);
    }
    // The last variable becomes the target, not the system variable that was used to reach it.
    m.mLastVariable = target;
    m.mLastElement = static_cast<uint32_t>(parameter);
    // Dropping the placeholder and the subscripts first lets the result take the placeholder's
    // slot.
    m.mTop = base;
    if (marker != 0) return PushNumber(0);
    const VariableEntry* entry = FindVariable(number);
    uint8_t type = entry != nullptr ? entry->mType : kbn::kTypeInt;
    if (type == kbn::kTypeString) {
        std::string text;
        ReadStringSystemVariable(number, parameter, text);
        return PushString(text.data(), text.size());
    }
    if (RealArithmetic())
        return PushReal(type == kbn::kTypeReal ? ReadRealSystemVariable(number, parameter)
                                               : static_cast<double>(ReadIntSystemVariable(number, parameter)));
    return PushInt(type == kbn::kTypeReal ? TruncateToInt64(ReadRealSystemVariable(number, parameter))
                                          : ReadIntSystemVariable(number, parameter));
}

// Decodes the operand of 'H' or 'v' and records it as the last referenced variable.
bool RecordOperand(const uint8_t* operand, uint32_t length, VariableOperand& v) {
    if (!DecodeOperand(operand, length, v)) return false;
    g_Expr.mLastVariable = v.mNumber;
    g_Expr.mLastElement = 0;
    g_Expr.mMarker = v.mMarker;
    return true;
}

// System variables, numbered below kFirstUserVariable, never count as missing.
bool MissingUserVariable(uint32_t number) {
    return number >= kbn::kFirstUserVariable && FindVariable(number) == nullptr;
}

}  // namespace

int OpVariable(const uint8_t* operand, uint32_t length) {
    VariableOperand v;
    if (!RecordOperand(operand, length, v)) return ExprDamaged();
    const ExpressionMachine& m = g_Expr;
    // A declaration only wants to know its target.
    if (m.mReferenceOnly && m.mDepth == 0) return 0;
    if (MissingUserVariable(v.mNumber)) return ExprError(108010);
    return PushElement(v.mNumber, 0, v.mMarker);
}

int OpSubscript(const uint8_t* operand, uint32_t length) {
    VariableOperand v;
    // Nothing is recorded as the last variable yet, because variables inside the subscripts would
    // overwrite it. OpClose does that from the saved level.
    if (!DecodeOperand(operand, length, v)) return ExprDamaged();
    ExpressionMachine& m = g_Expr;
    if (!(m.mReferenceOnly && m.mDepth == 0) && MissingUserVariable(v.mNumber)) return ExprError(108010);
    if (m.mDepth >= kbn::kSubscriptLevels) return ExprDamaged();
    // Saved before the placeholder is pushed, so the level's mTop is the placeholder's own slot.
    // The depth check above keeps the index inside mLevels.
    m.mLevels[m.mDepth] = SubscriptLevel{m.mTop, static_cast<uint16_t>(v.mNumber), v.mMarker};
    if (PushInt(0) != 0) return -1;
    SetSubscriptDepth(static_cast<uint8_t>(m.mDepth + 1));
    return 0;
}

int OpClose(const uint8_t*, uint32_t) {
    ExpressionMachine& m = g_Expr;
    if (m.mDepth == 0) return ExprDamaged();
    // The depth is lowered first because the open level sits at index depth - 1. This also
    // restores real arithmetic at the outermost level, so the element is pushed in the
    // expression's own mode.
    SetSubscriptDepth(static_cast<uint8_t>(m.mDepth - 1));
    const SubscriptLevel level = m.mLevels[m.mDepth];
    uint16_t base = level.mTop;
    // The subscripts must lie above the placeholder; operators that ate into it are damage.
    if (m.mTop < base + 1) return ExprDamaged();
    // With the placeholder in slot 3 and mTop 6, slots 4 and 5 are the two subscripts.
    uint32_t count = static_cast<uint32_t>(m.mTop - base - 1);
    for (uint32_t k = 0; k < count; ++k) {
        uint16_t slot = static_cast<uint16_t>(base + 1 + k);
        if (m.mStr[slot] != 0) return ExprError(160010);
        m.mSubscripts[k] = m.mInt[slot];
    }
    m.mSubscriptCount = static_cast<uint16_t>(count);
    m.mLastVariable = level.mVariable;
    m.mMarker = level.mMarker;
    // The outermost target of a reference-only evaluation is not range-checked or read; its
    // subscripts stay in mSubscripts with their count.
    if (m.mDepth == 0 && m.mReferenceOnly) {
        m.mTop = base;
        return 0;
    }
    // Must come before Flatten: the first subscript of these variables is a packed reference, not
    // an index into their own dimensions.
    if (IsDereferenceVariable(level.mVariable)) return PushDereference(level.mVariable, base, count, level.mMarker);
    uint64_t element = 0;
    if (!Flatten(FindVariable(level.mVariable), m.mSubscripts.data(), count, element)) return ExprError(107010);
    m.mLastElement = static_cast<int64_t>(element);
    m.mTop = base;
    return PushElement(level.mVariable, static_cast<int64_t>(element), level.mMarker);
}

// The variable is reported through mWhole and mLastVariable; the 0 only fills the stack slot a
// value would take.
int OpWhole(const uint8_t* operand, uint32_t length) {
    VariableOperand v;
    if (!RecordOperand(operand, length, v)) return ExprDamaged();
    g_Expr.mWhole = true;
    return PushNumber(0);
}

// Fails without a message and sets mNotConstant, which tells an expression that uses a variable
// apart from one that is broken.
int OpVariableAtLoad(const uint8_t*, uint32_t) {
    g_Expr.mNotConstant = true;
    return -1;
}
