#pragma once
// Writes the label file "ksbin\ksl.kbn": the first-index table by the top byte of each name's
// hash and the label records in that order.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_tags.h"

namespace kbnwrite {

struct LabelRecord {
    std::string mName;              // Shift-JIS bytes, at most 255
    std::optional<uint32_t> mHash;  // written instead of the name's MurmurHash2
    int32_t mCommand = 0;
    uint16_t mScript = 0;
    uint8_t mBlockDepth = 0;
    uint8_t mLoopDepth = 0;
};

struct LabelFileData {
    FileTag mTag = kLabelFileTag;
    std::optional<int32_t> mCount;  // written instead of mRecords.size()
    std::array<int32_t, 256> mFirstIndex{};
    std::vector<LabelRecord> mRecords;  // written in this order
};

uint32_t LabelHash(const LabelRecord& record);

// Orders the labels by the top byte of their hash (keeping the given order within one byte)
// and fills the first-index table; a byte without labels points at the end of the table, so
// a lookup there fails at once.
LabelFileData BuildLabelFile(std::vector<LabelRecord> labels);

std::vector<uint8_t> WriteLabelFile(const LabelFileData& data);

}  // namespace kbnwrite
