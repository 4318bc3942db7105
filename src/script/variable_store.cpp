/*
 * Holds the values of all script variables in g_Variables and converts between integers and reals
 * on access. A declaration takes two steps: SetVariableShape stores type and dimensions, then a
 * Declare function computes the element count from them and fills the storage. Reads and writes
 * pass through ElementIn, which relies on mCount never exceeding the size of the vector that
 * matches mType. Reads of system variables go to their readers instead of the stored numbers, yet
 * they need a declared entry as well, because an element count of 0 puts every element outside.
 * Changes of shape or size advance g_VariableEpoch.
 */
#include "script/variable_store.h"

#include <cstring>
#include <new>
#include <string>

#include "core/error_report.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/truncate.h"

namespace {

// The element index as the store takes it: the low 32 bits, signed; -1 when outside.
int64_t ElementIn(const VariableEntry& entry, int64_t element) {
    // Element 4294967301 (2^32 + 5) becomes 5, and 4294967295 becomes -1 and is outside. An
    // undeclared entry has mCount 0, so no index passes.
    int32_t e = static_cast<int32_t>(static_cast<uint32_t>(element));
    return (e >= 0 && e < entry.mCount) ? e : -1;
}

bool IsSystem(uint32_t index) { return index < kbn::kFirstUserVariable; }

// Puts a text of the given length into the cell, reusing its buffer when that is large enough.
// Growing frees the old buffer, so a pointer handed out earlier by ReadString does not survive a
// longer text.
bool StoreString(StringCell& cell, const char* bytes, size_t length) {
    // The extra byte is for the terminator: a fresh cell has capacity 0, so even an empty text
    // allocates 1 byte.
    if (cell.mCapacity < length + 1) {
        std::unique_ptr<char[]> grown(new (std::nothrow) char[length + 1]);
        // The cell is still untouched here, so a failed allocation keeps its old text and
        // capacity.
        if (!grown) {
            ReportError(100010, true);
            return false;
        }
        cell.mText = std::move(grown);
        cell.mCapacity = static_cast<uint32_t>(length + 1);
    }
    // The source pointer may be null when the length is 0, and memcpy does not allow that even for
    // zero bytes.
    if (length > 0) std::memcpy(cell.mText.get(), bytes, length);
    cell.mText[length] = '\0';
    return true;
}

// Sets the type and the element count from the stored dimensions; 0 or -1 after a report.
int PrepareDeclaration(VariableEntry& entry, uint8_t type) {
    // Advanced before the dimensions are checked, so a refused declaration moves the epoch too.
    ++g_VariableEpoch;
    int64_t count = 0;
    // A refusal returns before mCount and the vectors change, which keeps the old count matched to
    // the old storage.
    int32_t error = ElementCountOf(entry.mDims.data(), entry.mDimCount, count);
    if (error == 101100) {
        return Refuse(error, {static_cast<long long>(kbn::kMaxElementCount)});
    }
    if (error != 0) {
        return Refuse(error);
    }
    entry.mType = type;
    // The count is set while all three vectors are emptied below; the calling Declare function
    // must then fill the one for this type to exactly this size.
    entry.mCount = count;
    entry.mInts.clear();
    entry.mInts.shrink_to_fit();
    entry.mReals.clear();
    entry.mReals.shrink_to_fit();
    entry.mStrings.clear();
    entry.mStrings.shrink_to_fit();
    return 0;
}

}  // namespace

int32_t ElementCountOf(const int32_t* dims, uint8_t dimCount, int64_t& count) {
    // The exact product, without overflow: its sign, and its size saturated above the limit.
    bool negative = false;
    // With no dimensions the product stays 1, which makes a plain variable a single element.
    int64_t magnitude = 1;
    for (uint8_t k = 0; k < dimCount && k < kbn::kMaxDimensions; ++k) {
        // Widened to 64 bits first, so that negating the smallest int32 does not overflow.
        int64_t d = dims[k];
        // A zero size ends the count at once, so it gives 101110 even when the sizes before it are
        // already over the limit.
        if (d == 0) return 101110;
        if (d < 0) negative = !negative, d = -d;
        // The division tests for excess before multiplying. With a limit of 4,000,000, sizes 2000
        // and 3000 give 2000 > 1333, so the result is 4,000,001; that value exceeds the limit
        // divided by any further size and therefore sticks. Sizes 3 and 4 simply give 12.
        magnitude = magnitude > kbn::kMaxElementCount / d ? kbn::kMaxElementCount + 1 : magnitude * d;
    }
    // The sign is judged before the size, so a product that is both negative and too large reports
    // 101110.
    if (negative) return 101110;
    if (magnitude > kbn::kMaxElementCount) return 101100;
    count = magnitude;
    return 0;
}

void CreateVariableStore(uint32_t count) {
    ++g_VariableEpoch;
    // Without the clear, resize would keep the existing entries with their old declarations.
    // Pointers from FindVariable end here.
    g_Variables.clear();
    g_Variables.resize(count);
}

uint32_t VariableCount() { return static_cast<uint32_t>(g_Variables.size()); }

VariableEntry* FindVariable(uint32_t index) { return index < g_Variables.size() ? &g_Variables[index] : nullptr; }

int64_t ReadInt(uint32_t index, int64_t element) {
    if (index >= g_Variables.size()) return 0;
    const VariableEntry& entry = g_Variables[index];
    int64_t e = ElementIn(entry, element);
    if (e < 0) return 0;
    if (IsSystem(index)) {
        // Reals are cut toward zero: 3.9 reads as 3 and -3.9 as -3.
        if (entry.mType == kbn::kTypeReal) return TruncateToInt64(ReadRealSystemVariable(index, e));
        return ReadIntSystemVariable(index, e);
    }
    if (entry.mType == kbn::kTypeInt) return entry.mInts[static_cast<size_t>(e)];
    if (entry.mType == kbn::kTypeReal) return TruncateToInt64(entry.mReals[static_cast<size_t>(e)]);
    return 0;
}

double ReadReal(uint32_t index, int64_t element) {
    if (index >= g_Variables.size()) return 0.0;
    const VariableEntry& entry = g_Variables[index];
    int64_t e = ElementIn(entry, element);
    if (e < 0) return 0.0;
    if (IsSystem(index)) {
        if (entry.mType == kbn::kTypeReal) return ReadRealSystemVariable(index, e);
        return static_cast<double>(ReadIntSystemVariable(index, e));
    }
    if (entry.mType == kbn::kTypeReal) return entry.mReals[static_cast<size_t>(e)];
    // Integers beyond 2^53 in size may be rounded, as a double cannot hold them all.
    if (entry.mType == kbn::kTypeInt) return static_cast<double>(entry.mInts[static_cast<size_t>(e)]);
    return 0.0;
}

// The pointer refers to the cell's own buffer, so it is good only until the element's text is
// replaced by a longer one or the variable is declared or resized again.
const char* ReadString(uint32_t index, int64_t element) {
    if (index >= g_Variables.size()) return nullptr;
    VariableEntry& entry = g_Variables[index];
    int64_t e = ElementIn(entry, element);
    if (e < 0 || entry.mType != kbn::kTypeString) return nullptr;
    if (IsSystem(index)) {
        // The reader's text is kept in the variable's own element, as the engine's readers do.
        std::string text;
        ReadStringSystemVariable(index, e, text);
        if (!StoreString(entry.mStrings[static_cast<size_t>(e)], text.data(), text.size())) return nullptr;
    }
    const StringCell& cell = entry.mStrings[static_cast<size_t>(e)];
    // A cell has no buffer when DeclareString ran out of memory before reaching it; it reads as
    // empty, while null stays reserved for a missing element or another type.
    return cell.mText ? cell.mText.get() : "";
}

int WriteInt(uint32_t index, int64_t element, int64_t value) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr) return -1;
    int64_t e = ElementIn(*entry, element);
    // Tested before the type, so an outside element of a string variable returns -1 without a
    // 101140 report.
    if (e < 0) return -1;
    switch (entry->mType) {
        case kbn::kTypeInt: entry->mInts[static_cast<size_t>(e)] = value; return 0;
        case kbn::kTypeReal: entry->mReals[static_cast<size_t>(e)] = static_cast<double>(value); return 0;
        default: return Refuse(101140);
    }
}

int WriteReal(uint32_t index, int64_t element, double value) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr) return -1;
    int64_t e = ElementIn(*entry, element);
    if (e < 0) return -1;
    switch (entry->mType) {
        // 2.7 is stored as 2; the fraction is lost at the write, not at a later read.
        case kbn::kTypeInt: entry->mInts[static_cast<size_t>(e)] = TruncateToInt64(value); return 0;
        case kbn::kTypeReal: entry->mReals[static_cast<size_t>(e)] = value; return 0;
        default: return Refuse(101140);
    }
}

int WriteString(uint32_t index, int64_t element, const char* bytes, size_t length) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr) return -1;
    int64_t e = ElementIn(*entry, element);
    if (e < 0) return -1;
    if (entry->mType != kbn::kTypeString) {
        return Refuse(101140);
    }
    return StoreString(entry->mStrings[static_cast<size_t>(e)], bytes, length) ? 0 : -1;
}

void SetVariableShape(uint32_t index, uint8_t category, uint8_t type, const int32_t* dims, uint8_t dimCount) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr) return;
    ++g_VariableEpoch;
    entry->mCategory = category;
    // The elements of another kind go at once: a declaration that then fails must not leave
    // the new kind over the old kind's storage.
    if (entry->mType != type) {
        // A count of 0 keeps every element outside until a declaration succeeds, since the vectors
        // are emptied here.
        entry->mCount = 0;
        // Swapping with an empty temporary releases the memory at once, where clear alone would
        // keep the capacity.
        std::vector<int64_t>().swap(entry->mInts);
        std::vector<double>().swap(entry->mReals);
        std::vector<StringCell>().swap(entry->mStrings);
    }
    entry->mType = type;
    // Limited to the size of mDims, which the copy below indexes.
    entry->mDimCount = dimCount <= kbn::kMaxDimensions ? dimCount : static_cast<uint8_t>(kbn::kMaxDimensions);
    entry->mDims.fill(0);
    for (uint8_t k = 0; k < entry->mDimCount; ++k) entry->mDims[k] = dims[k];
}

// Uses the dimensions already in the entry: sizes 3 and 4 give 12 elements, each set to the value.
// An unknown variable number returns -1 without a report.
int DeclareInt(uint32_t index, int64_t value) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr || PrepareDeclaration(*entry, kbn::kTypeInt) != 0) return -1;
    entry->mInts.assign(static_cast<size_t>(entry->mCount), value);
    return 0;
}

int DeclareReal(uint32_t index, double value) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr || PrepareDeclaration(*entry, kbn::kTypeReal) != 0) return -1;
    entry->mReals.assign(static_cast<size_t>(entry->mCount), value);
    return 0;
}

int DeclareString(uint32_t index, const char* text, size_t length) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr || PrepareDeclaration(*entry, kbn::kTypeString) != 0) return -1;
    entry->mStrings.resize(static_cast<size_t>(entry->mCount));
    // Every element owns its copy of the text, so a later write to one leaves the others alone.
    for (StringCell& cell : entry->mStrings)
        if (!StoreString(cell, text, length)) return -1;
    return 0;
}

int ResizeVariable(uint32_t index, int64_t newCount) {
    VariableEntry* entry = FindVariable(index);
    if (entry == nullptr) return -1;
    if (newCount > kbn::kMaxElementCount) {
        return Refuse(101100, {static_cast<long long>(kbn::kMaxElementCount)});
    }
    if (newCount <= 0) {
        return Refuse(101110);
    }
    size_t n = static_cast<size_t>(newCount);
    // Reached only with an acceptable size, so a size that is refused does not advance the epoch,
    // unlike a refused declaration.
    ++g_VariableEpoch;
    switch (entry->mType) {
        case kbn::kTypeInt: entry->mInts.resize(n, 0); break;
        case kbn::kTypeReal: entry->mReals.resize(n, 0.0); break;
        case kbn::kTypeString: {
            size_t old = entry->mStrings.size();
            entry->mStrings.resize(n);
            // Growing from 5 to 8 touches only cells 5 to 7; when shrinking, the loop does not
            // run.
            for (size_t i = old; i < n; ++i)
                if (!StoreString(entry->mStrings[i], "", 0)) return -1;
            break;
        }
        default: return -1;
    }
    // Set after the storage has its new size. If a string cell could not be allocated, the old
    // smaller count remains and still fits the larger vector.
    entry->mCount = newCount;
    // The variable becomes one-dimensional whatever shape it had; the count fits an int32 because
    // of the limit checked above.
    entry->mDimCount = 1;
    entry->mDims.fill(0);
    entry->mDims[0] = static_cast<int32_t>(newCount);
    return 0;
}
