#pragma once
// Writes a compiled script "ksbin\kst%05d.kbn": the command records, the argument records, the
// expression bytes and the line table, each section scrambled with the ScriptKey. The header
// counts are computed from the records unless a test gives its own (sizes that do not add
// up, a count that runs past the file).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "file_tags.h"

namespace kbnwrite {

struct CommandRecord {
    uint8_t mSlot = 0;
    uint8_t mArgCount = 0;
    uint16_t mExtra = 0;
};

struct ArgumentRecord {
    uint8_t mId = 0;
    uint8_t mUnused = 0;
    uint8_t mType = 0;      // expression type 1..4
    uint8_t mOperator = 0;  // LET operator, or 0
    int32_t mLength = 0;    // expression length, or a command index for jump targets
    int32_t mOffset = 0;    // offset of the expression in section 3
};

struct ScriptData {
    FileTag mTag = kScriptTag;
    std::vector<CommandRecord> mCommands;
    std::vector<ArgumentRecord> mArgs;  // the records of all commands, command after command
    std::vector<uint8_t> mExpressions;  // section 3
    std::vector<int32_t> mLines;        // section 4, one source line per command
    // Header values written instead of the computed ones: N, S1, S2, S3, S4.
    std::optional<int32_t> mCommandCount;
    std::array<std::optional<int32_t>, 4> mSectionSizes;
    bool mScramble = true;
};

std::vector<uint8_t> WriteScriptFile(const ScriptData& data);

// XORs a section with the ScriptKey; the key index starts at 0 for every section. The same
// call undoes it.
void ScrambleScriptSection(std::span<uint8_t> section);

}  // namespace kbnwrite
