#pragma once
// The argument fetch: evaluates every argument of the running command into the ArgumentSlots
// by the value kind and range code the command table gives its slot; handlers then read the
// slots by argument id.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "common/kbn_layout.h"

// The arguments of the running command; positions count from 1 in record order (position 0
// stays empty, so a missing id reads zeros).
struct ArgumentSlots {
    static constexpr size_t kPositions = kbn::kArgPositionLimit + 1;
    std::array<uint8_t, kbn::kArgIdLimit> mPositionOfId{};
    uint32_t mCount = 0;
    std::array<uint8_t, kPositions> mId{};
    std::array<uint8_t, kPositions> mType{};
    std::array<uint8_t, kPositions> mOperator{};
    std::array<int32_t, kPositions> mLength{};
    std::array<int32_t, kPositions> mOffset{};
    std::array<int64_t, kPositions> mInt{};
    std::array<std::string, kPositions> mString;  // each keeps its storage for later commands
    std::array<const uint8_t*, kPositions> mRaw{};
    std::array<uint32_t, kPositions> mRawLength{};
    std::array<uint32_t, kPositions> mVariable{};
    std::array<int64_t, kPositions> mElement{};
    std::array<bool, kPositions> mWhole{};
};

// 0 ok, -1 failed (reported).
int FetchArguments(uint32_t slot);
// The same, except that every string argument is evaluated in mode 3 (GOSUB).
int FetchCallArguments(uint32_t slot);

// Access by argument id. An id the command does not have reads 0, the empty text, no bytes.
uint32_t ArgGiven(uint32_t id);  // position from 1, or 0
int64_t ArgInt(uint32_t id);
const char* ArgString(uint32_t id);
std::span<const uint8_t> ArgRaw(uint32_t id);
struct ArgumentTarget {
    uint32_t mVariable = 0;
    int64_t mElement = 0;
};
ArgumentTarget ArgTarget(uint32_t id);
bool ArgWhole(uint32_t id);
uint8_t ArgOperator(uint32_t id);
uint8_t ArgType(uint32_t id);
int32_t ArgLength(uint32_t id);
uint32_t ArgCount();
