/*
 * Runs one ARRAY command from its fetched arguments. Conversion, substring and removal are tried
 * first, in that order, and whichever is given ends the command. Without them, the text
 * conversions, resize, insert, delete and reset follow in turn, and the first failure stops the
 * rest. Source and destination are targets, a variable number with an element, read and written
 * through the variable store; resize, insert and delete work on the source's whole variable, and
 * reset uses neither.
 */
#include "commands/array_command.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/cp932.h"
#include "common/sjis.h"
#include "common/sjis_text.h"
#include "common/sjis_width.h"
#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/state.h"
#include "script/variable_file.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotArray = 100;
constexpr uint32_t kSource = 0, kDest = 1, kRemove = 2, kSubstring = 3, kPosition = 4, kLength = 5;
constexpr uint32_t kConvert = 6, kResize = 13, kInsert = 14, kDelete = 15, kReset = 16;
// The reset arguments are four categories for each type: ids 17 to 20 for integers, 21 to 24 for
// reals and 25 to 28 for texts.
constexpr uint32_t kFirstResetMask = 17;
constexpr size_t kResetCategories = 4;

// The -1 lets a caller report and fail in one return statement.
int8_t Box(const char* utf8) {
    ShowMessageBox({}, Utf8ToCp932(utf8));
    return -1;
}

bool IsText(const ArgumentTarget& t) { return VariableType(t.mVariable) == kbn::kTypeString; }

// A null from the store reads as an empty text, so callers need no check of their own.
std::string TextOf(const ArgumentTarget& t) {
    const char* text = ReadString(t.mVariable, t.mElement);
    return text != nullptr ? text : "";
}

int8_t WriteText(const ArgumentTarget& t, std::string_view text) {
    return WriteString(t.mVariable, t.mElement, text.data(), text.size()) == 0 ? 0 : -1;
}

// Exactly one side must be text, and the source's type then gives the direction. From text, the
// period decides between WriteReal and WriteInt, not the destination's declared type: "12.5" is
// written as a real, "12" as an integer.
int8_t Convert(const ArgumentTarget& source, const ArgumentTarget& dest) {
    if (IsText(source) == IsText(dest)) return Refuse(108200);
    uint8_t type = VariableType(source.mVariable);
    if (type == kbn::kTypeInt) return WriteText(dest, std::to_string(ReadInt(source.mVariable, source.mElement)));
    if (type == kbn::kTypeReal) {
        // The longest "%f" of a double is a sign, 309 digits, a point and 6 decimals, 317
        // characters, so nothing is cut off here.
        char text[400];
        int n = std::snprintf(text, sizeof text, "%f", ReadReal(source.mVariable, source.mElement));
        return WriteText(dest, std::string_view(text, n > 0 ? static_cast<size_t>(n) : 0));
    }
    NumberText number;
    if (!ParseNumberText(TextOf(source), number)) return Refuse(108210);
    if (number.mReal) return WriteReal(dest.mVariable, dest.mElement, number.mValue) == 0 ? 0 : -1;
    return WriteInt(dest.mVariable, dest.mElement, number.mInt) == 0 ? 0 : -1;
}

// The substring (or, removing, the rest) from character position argument 4 (0 and 1 both
// the first) for argument 5 characters (the rest of the text when absent).
int8_t Cut(const ArgumentTarget& source, bool removing) {
    // Without a destination the result replaces the source text.
    bool hasDest = ArgGiven(kDest) != 0;
    ArgumentTarget dest = hasDest ? ArgTarget(kDest) : source;
    if (!IsText(source) || !IsText(dest)) return Refuse(108220);
    std::string text = TextOf(source);
    int64_t position = ArgInt(kPosition);
    uint64_t skip = position > 1 ? static_cast<uint64_t>(position - 1) : 0;
    size_t start = 0, end = 0;
    // A start at the very end is refused too, so an empty text has no valid position.
    if (!SjisCharacterOffset(text, skip, start) || start >= text.size()) return Refuse(removing ? 120110 : 120010);
    std::string_view rest = std::string_view(text).substr(start);
    if (ArgGiven(kLength) == 0) {
        end = text.size();
    } else {
        int64_t length = ArgInt(kLength);
        size_t span = 0;
        // The length is counted in characters from the start, not from the head of the text, and
        // `span` receives it in bytes.
        if (length < 0 || !SjisCharacterOffset(rest, static_cast<uint64_t>(length), span))
            return Refuse(removing ? 120120 : 120020);
        end = start + span;
    }
    // For "ABCDE" with position 2 and length 3, start is 1 and end is 4: removal writes "AE", the
    // substring is "BCD".
    if (removing) return WriteText(dest, text.substr(0, start) + text.substr(end));
    return WriteText(dest, std::string_view(text).substr(start, end - start));
}

// The text conversions into the destination, in the order they apply.
struct TextConversion {
    uint32_t mId;
    void (*mConvert)(std::string& text);
};
void FullWidth(std::string& t) { t = SjisToFullWidth(t); }
void HalfWidth(std::string& t) { t = SjisToHalfWidth(t); }
constexpr TextConversion kTextConversions[] = {
    {11, &FullWidth}, {12, &HalfWidth}, {7, &SjisUpperAscii}, {8, &SjisUpperMultibyte}, {9, &SjisLowerAscii},
    {10, &SjisLowerMultibyte},
};

// Operators 0 to 4 set, add, subtract, multiply and divide; others keep the old size, as does a
// zero divisor. The unsigned arithmetic makes an overflow wrap instead of being undefined, and
// Resize then refuses a result that is not positive. An old size of 10 with operator 2 and value 3
// gives 7.
int64_t NewSize(uint8_t op, int64_t old, int64_t value) {
    uint64_t o = static_cast<uint64_t>(old), v = static_cast<uint64_t>(value);
    switch (op) {
        case 0: return value;
        case 1: return static_cast<int64_t>(o + v);
        case 2: return static_cast<int64_t>(o - v);
        case 3: return static_cast<int64_t>(o * v);
        case 4: return value == 0 ? old : old / value;
        default: return old;
    }
}

int8_t Resize(const ArgumentTarget& source) {
    VariableEntry* entry = FindVariable(source.mVariable);
    if (entry == nullptr || entry->mDimCount != 1)
        return Box("配列サイズを変更しようとしましたが、この変数は１次元配列ではありません。");
    int64_t size = NewSize(ArgOperator(kResize), entry->mCount, ArgInt(kResize));
    if (size <= 0) return Box("変更後の配列サイズが不正です。");
    if (size != entry->mCount && ResizeVariable(source.mVariable, size) != 0) return -1;
    return 0;
}

// Element i takes the value of element j.
void CopyElement(VariableEntry& e, uint32_t v, size_t i, size_t j) {
    switch (e.mType) {
        case kbn::kTypeInt: e.mInts[i] = e.mInts[j]; break;
        case kbn::kTypeReal: e.mReals[i] = e.mReals[j]; break;
        case kbn::kTypeString: {
            std::string text = ReadString(v, static_cast<int64_t>(j));
            WriteString(v, static_cast<int64_t>(i), text.data(), text.size());
            break;
        }
        default: break;
    }
}

void ClearElement(VariableEntry& e, uint32_t v, size_t i) {
    switch (e.mType) {
        case kbn::kTypeInt: e.mInts[i] = 0; break;
        case kbn::kTypeReal: e.mReals[i] = 0.0; break;
        case kbn::kTypeString: WriteString(v, static_cast<int64_t>(i), "", 0); break;
        default: break;
    }
}

// Insertion shifts the elements after the index up (the last value is lost); deletion shifts
// them down (the last element is emptied). An index outside the array changes nothing.
int8_t Shift(const ArgumentTarget& source, bool inserting) {
    VariableEntry* entry = FindVariable(source.mVariable);
    if (entry == nullptr || entry->mDimCount != 1)
        return Box(inserting ? "配列挿入処理をしようとしましたが、この変数は１次元配列ではありません。"
                             : "配列削除処理をしようとしましたが、この変数は１次元配列ではありません。");
    int64_t index = ArgInt(inserting ? kInsert : kDelete);
    // This also returns for an empty array, before `last` is computed from a count of 0.
    if (index < 0 || index >= entry->mCount) return 0;
    size_t at = static_cast<size_t>(index), last = static_cast<size_t>(entry->mCount - 1);
    uint32_t v = source.mVariable;
    if (inserting) {
        // Runs from the top down so that each value is moved before its place is overwritten:
        // inserting at 1 in 1, 2, 3, 4 gives 1, 0, 2, 3.
        for (size_t i = last; i > at; --i) CopyElement(*entry, v, i, i - 1);
        ClearElement(*entry, v, at);
    } else {
        // Runs upward for the same reason: deleting at 1 from 1, 2, 3, 4 gives 1, 3, 4, 0.
        for (size_t i = at; i < last; ++i) CopyElement(*entry, v, i, i + 1);
        ClearElement(*entry, v, last);
    }
    return 0;
}

// The masks of the reset: bit k of a type's mask stands for category k + 1.
uint8_t ResetMask(uint8_t type) {
    uint32_t first = kFirstResetMask + (type - kbn::kTypeInt) * kResetCategories;
    uint8_t mask = 0;
    for (uint32_t k = 0; k < kResetCategories; ++k)
        if (ArgGiven(first + k) != 0 && ArgInt(first + k) != 0) mask = static_cast<uint8_t>(mask | (1u << k));
    return mask;
}

// Every global of scope 1 whose category is in the mask of its type is declared again with
// its initial value; scope-2 and scope-3 variables are never reset.
int8_t Reset() {
    // Indexed directly by variable type; place 0 is filler, as no type that passes the filter
    // below uses it.
    uint8_t masks[4] = {0, ResetMask(kbn::kTypeInt), ResetMask(kbn::kTypeReal), ResetMask(kbn::kTypeString)};
    for (const VariableRecord& r : g_VariableRecords) {
        if (r.mScope != kbn::kScopeGlobal || r.mType < kbn::kTypeInt || r.mType > kbn::kTypeString) continue;
        // The category's range is checked before the shift, which would otherwise get a negative
        // or oversized count.
        if (r.mCategory < 1 || r.mCategory > kResetCategories || (masks[r.mType] & (1u << (r.mCategory - 1))) == 0) continue;
        // A failure leaves the globals already declared at their initial values and the later ones
        // untouched.
        if (DeclareFromRecord(r) != 0) return -1;
    }
    return 0;
}

}  // namespace

bool ParseNumberText(std::string_view text, NumberText& out) {
    out = NumberText{};
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        uint64_t v = 0;
        size_t digits = 0;
        // Stops at the first character that is no hexadecimal digit and ignores what follows:
        // "0x1Fz" gives 31. Sixteen digits fill all 64 bits, so "0xFFFFFFFFFFFFFFFF" gives -1, and
        // a seventeenth makes the text refused.
        for (size_t i = 2; i < text.size(); ++i, ++digits) {
            char c = text[i];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) break;
            v = (v << 4) | static_cast<uint64_t>(d);
        }
        out.mInt = static_cast<int64_t>(v);
        return digits >= 1 && digits <= 16;
    }
    // An empty text passes this check and ends as the integer 0.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
        if (c == '.') out.mReal = true;
    }
    if (out.mReal) {
        // strtod takes the longest valid start, so "1.5-2" gives 1.5.
        out.mValue = std::strtod(std::string(text).c_str(), nullptr);
        return true;
    }
    // A leading minus, then the digits up to the first other character; wraps modulo 2^64.
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    uint64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = v * 10u + static_cast<uint64_t>(text[i] - '0');
    out.mInt = static_cast<int64_t>(!text.empty() && text[0] == '-' ? 0u - v : v);
    return true;
}

int8_t ArrayCommand() {
    if (FetchArguments(kSlotArray) != 0) return -1;
    ArgumentTarget source = ArgTarget(kSource);
    bool hasDest = ArgGiven(kDest) != 0;
    // A conversion without a destination succeeds and does nothing, and still keeps the later
    // steps from running.
    if (ArgGiven(kConvert) != 0) return hasDest ? Convert(source, ArgTarget(kDest)) : int8_t{0};
    if (ArgGiven(kSubstring) != 0) return Cut(source, false);
    if (ArgGiven(kRemove) != 0) return Cut(source, true);

    for (const TextConversion& c : kTextConversions) {
        if (ArgGiven(c.mId) == 0 || !hasDest) continue;
        ArgumentTarget dest = ArgTarget(kDest);
        if (!IsText(source) || !IsText(dest)) return Refuse(108220);
        // Each conversion starts from the source again, so with a separate destination the last
        // one given decides the result; they build on each other only when both targets are the
        // same element.
        std::string text = TextOf(source);
        c.mConvert(text);
        if (WriteText(dest, text) != 0) return -1;
    }
    if (ArgGiven(kResize) != 0 && Resize(source) != 0) return -1;
    // Insertion sees the array as the resize left it, and deletion sees it after the insertion, so
    // their indexes refer to those states.
    if (ArgGiven(kInsert) != 0 && Shift(source, true) != 0) return -1;
    if (ArgGiven(kDelete) != 0 && Shift(source, false) != 0) return -1;
    if (ArgGiven(kReset) != 0 && Reset() != 0) return -1;
    return 0;
}
