#pragma once
// The VariableStore: one entry per variable number. Numbers below 1000 are system variables
// whose values are computed when read; from 1000 up the entries hold integers, reals or
// strings in up to 8 dimensions, addressed by a flat element index.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/kbn_layout.h"

// A string element: a zero-ended buffer that only ever grows.
struct StringCell {
    std::unique_ptr<char[]> mText;
    uint32_t mCapacity = 0;  // bytes allocated, terminator included
};

struct VariableEntry {
    uint8_t mCategory = 0;
    uint8_t mType = kbn::kTypeNone;
    uint8_t mDimCount = 0;
    std::array<int32_t, kbn::kMaxDimensions> mDims{};
    int64_t mCount = 0;  // element count; 0 until declared
    std::vector<int64_t> mInts;
    std::vector<double> mReals;
    std::vector<StringCell> mStrings;
};

// Creates the store with `count` empty entries (the script set's highest number + 1).
void CreateVariableStore(uint32_t count);
uint32_t VariableCount();
// The entry of a variable number, or null when the store has none.
VariableEntry* FindVariable(uint32_t index);

// Reads; an element outside the variable gives 0, 0.0 or null. Below 1000 the system
// variable readers give the value.
int64_t ReadInt(uint32_t index, int64_t element);
double ReadReal(uint32_t index, int64_t element);
const char* ReadString(uint32_t index, int64_t element);

// Writes: 0, or -1 when the element is outside the variable (nothing written) or the kinds do
// not match (101140 reported).
int WriteInt(uint32_t index, int64_t element, int64_t value);
int WriteReal(uint32_t index, int64_t element, double value);
int WriteString(uint32_t index, int64_t element, const char* bytes, size_t length);

// Stores the shape a declaration applies: category, value type and dimensions.
void SetVariableShape(uint32_t index, uint8_t category, uint8_t type, const int32_t* dims, uint8_t dimCount);
// Declarations: set the type, recompute the element count from the stored dimensions (1 to
// 4,000,000: 101100, 101110), replace the storage and fill every element. 0 ok, -1 failed.
int DeclareInt(uint32_t index, int64_t value);
int DeclareReal(uint32_t index, double value);
int DeclareString(uint32_t index, const char* text, size_t length);
// Changes the element count of a one-dimensional variable, keeping the elements that stay;
// new ones are 0, 0.0 or empty. 0 ok, -1 failed (reported).
int ResizeVariable(uint32_t index, int64_t newCount);

// The element count of dimension sizes (1 for none): 0 ok with `count` set, else the error
// number (101100 above 4,000,000, 101110 zero or negative).
int32_t ElementCountOf(const int32_t* dims, uint8_t dimCount, int64_t& count);
