#pragma once
// Writes the command table file "ksbin\ksc.kbn". Every field can be given any value, so a test
// can also write a table the engine must refuse (a count that runs past the file, a kind or a
// range code out of range).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "command_language.h"
#include "file_tags.h"

namespace kbnwrite {

struct CommandTableData {
    struct Descriptor {
        std::string mName;  // Shift-JIS bytes
        uint8_t mKind = 0;
        uint8_t mRange = 0;
    };
    struct Entry {
        std::string mName;  // Shift-JIS bytes
        std::vector<Descriptor> mArgs;
        std::optional<uint8_t> mArgCount;  // written instead of mArgs.size()
    };

    FileTag mTag = kCommandTableTag;
    std::optional<int32_t> mCount;  // written instead of mEntries.size()
    std::vector<Entry> mEntries;
    std::vector<std::string> mRuntimeErrorTexts;  // Shift-JIS, normally 37
    std::array<uint8_t, 256> mKeyMap{};
};

// The table of a command language, its texts converted to Shift-JIS.
CommandTableData CommandTableFromLanguage(const CommandLanguage& language);

std::vector<uint8_t> WriteCommandTableFile(const CommandTableData& data);

}  // namespace kbnwrite
