/*
 * Carries out the script commands that write and read text style. TextSetCommand selects a slot,
 * applies the given arguments to it, copies each stored value to g_MessageText when that slot is
 * 0, and finally selects slot 0 again. TextGetCommand reads the style from g_MessageText, not from
 * the slots, and answers one selector per call. Both begin with FetchArguments, since the Arg
 * helpers used everywhere below read what it fetched.
 */
#include "text/text_style_commands.h"

#include <algorithm>

#include "common/sjis.h"
#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/variable_results.h"
#include "text/font_list.h"
#include "text/glyph_rasterize.h"
#include "text/state.h"

namespace {

constexpr uint32_t kSlotTextSet = 27;
constexpr uint32_t kSlotTextGet = 28;

// The operators TEXT_SET applies to the old value: set, add, subtract, multiply, divide (a
// zero divisor keeps the old value); any other operator byte sets.
int64_t Apply(uint8_t op, int64_t old, int64_t value) {
    switch (op) {
        case 1: return old + value;
        case 2: return old - value;
        case 3: return old * value;
        // Integer division drops the fraction: old 7 and value 2 give 3.
        case 4: return value == 0 ? old : old / value;
        default: return value;
    }
}

// Takes operator and operand from the same argument. The result stays 64 bits wide until Store or
// OperatedColor narrows it.
int64_t Operated(uint32_t id, int64_t old) { return Apply(ArgOperator(id), old, ArgInt(id)); }

// Colours stay 24-bit after arithmetic; a set is already range-checked by the fetch.
int32_t OperatedColor(uint32_t id, int32_t old) {
    int64_t v = Operated(id, old);
    // The colour is clamped as one number, not per channel: 0xFFFFF0 + 0x20 becomes 0xFFFFFF and 5
    // - 10 becomes 0, but 0x0000FF + 1 carries into the next channel as 0x000100.
    if (ArgOperator(id) >= 1 && ArgOperator(id) <= 4) v = std::clamp<int64_t>(v, 0, 0xFFFFFF);
    return static_cast<int32_t>(v);
}

// Font number n for a report: below 1 is 101010, above the count 101240. False after the
// report.
bool FontNumberValid(int64_t n, uint32_t slot, uint32_t id) {
    int64_t count = static_cast<int64_t>(g_FontList.size());
    if (n < 1) {
        ReportErrorAtF(101010, true, {CommandName(slot), ArgumentName(slot, id), static_cast<long long>(n), 1});
        return false;
    }
    // With an empty list even number 1 is reported here, since 1 > 0.
    if (n > count) {
        ReportErrorAtF(101240, true, {static_cast<long long>(n), static_cast<long long>(count)});
        return false;
    }
    return true;
}

// A value into the slot and, for slot 0, into the message: bytes keep their low byte.
template <typename T>
void Store(T& inSlot, T* inMessage, int64_t value) {
    // T is deduced from both parameters, so the slot field and the message field must have the
    // same type. In an unsigned byte field 300 is kept as 44.
    inSlot = static_cast<T>(value);
    if (inMessage != nullptr) *inMessage = static_cast<T>(value);
}

// mFace counts from 0, while the font numbers scripts use count from 1.
int32_t CurrentFontNumber() { return g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)].mFace + 1; }

// Argument 18 names the variable that receives the answer.
int8_t WriteNumber(int64_t value) { return WriteNumberResult(ArgTarget(18), value); }

// Bytes 0x82 0xA0 give 0x82A0. A lead byte at the very end of the string is returned alone, and an
// empty string gives 0. The second byte is read only after a lead byte, so the read stays within
// the terminator.
uint16_t FirstCharacter(const char* text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    if (IsSjisLeadByte(bytes[0]) && bytes[1] != 0) return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    return bytes[0];
}

// Measures by rasterising the first character of argument 17 with the message's size, cell height,
// bold and smoothing.
GlyphAdvance AdvanceOfArgument() {
    const MessageText& m = g_MessageText;
    return RasterizeGlyph(FirstCharacter(ArgString(17)), m.mSize, m.mCellHeight, m.mBold, m.mSmoothing);
}

// For selectors that act as a switch: given with a value other than 1, they count as left out and
// TextGetCommand goes on to its later tests.
bool GivenAsOne(uint32_t id) { return ArgGiven(id) != 0 && ArgInt(id) == 1; }

// The font number TEXT_GET's face and script selectors read: argument 0, else the current
// slot's. 0 after a report.
int64_t SelectedFontNumber() {
    int64_t n = ArgGiven(0) != 0 ? ArgInt(0) : CurrentFontNumber();
    // 0 is free to mean failure because valid numbers start at 1.
    return FontNumberValid(n, kSlotTextGet, 0) ? n : 0;
}

}  // namespace

int8_t TextSetCommand() {
    if (FetchArguments(kSlotTextSet) != 0) return -1;
    // Has to come before the slot reference and m are taken, as both depend on g_CurrentFontSlot.
    if (ArgGiven(0) != 0) SelectFontSlot(static_cast<int32_t>(ArgInt(0)));
    FontSlot& slot = g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)];
    // Slot 0 is also the message's style: each value given goes to both, nothing else does.
    MessageText* m = g_CurrentFontSlot == 0 ? &g_MessageText : nullptr;
    int8_t result = 0;
    if (ArgGiven(1) != 0) {
        if (FontNumberValid(ArgInt(1), kSlotTextSet, 1)) SelectFontByNumber(ArgInt(1));
        else result = -1;
    }
    // A rejected font number skips arguments 2 to 11, but control still reaches the
    // SelectFontSlot(0) at the end.
    if (result == 0) {
        // Turns a MessageText member into its address in the message, or into null for the other
        // slots, which Store takes as "slot only".
        auto to = [m](auto MessageText::*member) { return m != nullptr ? &(m->*member) : nullptr; };
        if (ArgGiven(2) != 0) SelectFontByName(ArgString(2));
        if (ArgGiven(3) != 0) Store(slot.mSmoothing, to(&MessageText::mSmoothing), ArgInt(3));
        // The old value comes from the slot. For slot 0 the message therefore receives the slot's
        // result, even if its own value had differed.
        if (ArgGiven(4) != 0) Store(slot.mColor, to(&MessageText::mColor), OperatedColor(4, slot.mColor));
        if (ArgGiven(5) != 0) Store(slot.mColor2, to(&MessageText::mColor2), OperatedColor(5, slot.mColor2));
        if (ArgGiven(6) != 0) Store(slot.mGradient, to(&MessageText::mGradient), Operated(6, slot.mGradient));
        if (ArgGiven(7) != 0) Store(slot.mRotation, to(&MessageText::mRotation), Operated(7, slot.mRotation));
        if (ArgGiven(8) != 0) Store(slot.mOverwrite, to(&MessageText::mOverwrite), Operated(8, slot.mOverwrite));
        if (ArgGiven(9) != 0) Store(slot.mSize, to(&MessageText::mSize), Operated(9, slot.mSize));
        if (ArgGiven(10) != 0) Store(slot.mCellHeight, to(&MessageText::mCellHeight), Operated(10, slot.mCellHeight));
        if (ArgGiven(11) != 0) Store(slot.mBold, to(&MessageText::mBold), Operated(11, slot.mBold));
    }
    // Also reached after a rejected font number, so a later call without argument 0 starts from
    // slot 0.
    SelectFontSlot(0);
    return result;
}

int8_t TextGetCommand() {
    if (FetchArguments(kSlotTextGet) != 0) return -1;
    const MessageText& m = g_MessageText;
    // The order of these tests decides the answer: with arguments 2 and 8 both given, only the
    // smoothing is written. Being given is enough here; the argument's value is not looked at.
    if (ArgGiven(2) != 0) return WriteNumber(m.mSmoothing);
    if (ArgGiven(3) != 0) return WriteNumber(m.mColor);
    if (ArgGiven(4) != 0) return WriteNumber(m.mColor2);
    if (ArgGiven(5) != 0) return WriteNumber(m.mGradient);
    if (ArgGiven(6) != 0) return WriteNumber(m.mRotation);
    if (ArgGiven(7) != 0) return WriteNumber(m.mOverwrite);
    if (ArgGiven(8) != 0) return WriteNumber(m.mSize);
    if (ArgGiven(9) != 0) return WriteNumber(m.mCellHeight);
    if (ArgGiven(10) != 0) return WriteNumber(m.mBold);
    if (GivenAsOne(11)) return WriteNumber(static_cast<int64_t>(g_FontList.size()));
    if (ArgGiven(12) != 0) return WriteNumber(0);
    if (ArgGiven(14) != 0) return WriteNumber(AdvanceOfArgument().mWidth);
    if (ArgGiven(15) != 0) return WriteNumber(AdvanceOfArgument().mHeight);
    if (GivenAsOne(1)) {
        int64_t n = SelectedFontNumber();
        // FontNumberValid has already reported the error, and the target variable is left
        // unwritten.
        if (n == 0) return -1;
        return WriteTextResult(ArgTarget(18), g_FontList[static_cast<size_t>(n - 1)].mFace);
    }
    if (GivenAsOne(13)) {
        int64_t n = SelectedFontNumber();
        if (n == 0) return -1;
        return WriteNumber(g_FontList[static_cast<size_t>(n - 1)].mNonJapanese);
    }
    // Without a selector the target still gets a value, 0.
    return WriteNumber(0);
}
