#pragma once
// Writes "ksbin\kst.kbn" (engine version, highest variable number, a published count) and
// "ksbin\kst_list.kbn" (per script: its number, source name and the value SCRIPT_INFO reads).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/kbn_layout.h"
#include "file_tags.h"

namespace kbnwrite {

struct ScriptSetData {
    int32_t mVersion = kbn::kEngineVersion;
    int32_t mHighestVariable = 999;
    int32_t mPublishedCount = 0;  // system variable 124
};

std::vector<uint8_t> WriteScriptSetFile(const ScriptSetData& data);

struct ScriptListEntry {
    int32_t mNumber = 0;
    std::string mName;                 // Shift-JIS source file name
    std::optional<int32_t> mNameLength;// written instead of mName.size()
    int32_t mValue = 0;
};

struct ScriptListData {
    FileTag mTag = kScriptListTag;
    std::optional<int32_t> mCount;  // written instead of mEntries.size()
    std::vector<ScriptListEntry> mEntries;
};

std::vector<uint8_t> WriteScriptListFile(const ScriptListData& data);

}  // namespace kbnwrite
