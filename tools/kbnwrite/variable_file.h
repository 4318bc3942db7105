#pragma once
// Writes the variable file "ksbin\ksv.kbn": one record per declared variable (scope, category,
// script, number, value type, dimensions, initial value).

#include <cstdint>
#include <optional>
#include <vector>

#include "common/kbn_layout.h"
#include "file_tags.h"

namespace kbnwrite {

struct VariableRecord {
    int8_t mScope = kbn::kScopeGlobal;
    uint8_t mCategory = 1;
    uint16_t mScript = 0;
    uint16_t mNumber = 0;
    uint8_t mType = kbn::kTypeInt;
    std::vector<uint32_t> mDims;
    std::optional<uint8_t> mDimCount;  // written instead of mDims.size()
    int64_t mInt = 0;                  // initial value of type 1
    double mReal = 0.0;                // initial value of type 2
    std::vector<uint8_t> mStringExpression;  // initial value of type 3: a compiled expression
    std::optional<uint16_t> mStringLength;   // written instead of its size
};

struct VariableFileData {
    FileTag mTag = kVariableFileTag;
    std::optional<uint16_t> mCount;  // written instead of mRecords.size()
    std::vector<VariableRecord> mRecords;
};

std::vector<uint8_t> WriteVariableFile(const VariableFileData& data);

}  // namespace kbnwrite
