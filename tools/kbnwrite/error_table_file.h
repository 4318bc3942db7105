#pragma once
// Writes the error table "ksbin\kse.kbn": error numbers with their Shift-JIS texts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_tags.h"

namespace kbnwrite {

struct ErrorTableEntry {
    int32_t mNumber = 0;
    std::string mText;  // Shift-JIS, written with its terminating zero
};

struct ErrorTableData {
    FileTag mTag = kErrorTableTag;
    std::optional<int32_t> mCount;  // written instead of mEntries.size()
    std::vector<ErrorTableEntry> mEntries;
};

std::vector<uint8_t> WriteErrorTableFile(const ErrorTableData& data);

}  // namespace kbnwrite
