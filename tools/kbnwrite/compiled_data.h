#pragma once
// A complete set of compiled data files ("ksbin\ksc.kbn", ...), as the assembler produces it,
// and the two ways of delivering it to a game folder: loose files under ksbin/ (a development
// folder) or one pack archive (a release folder).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kbnwrite {

struct CompiledFile {
    std::string mName;  // engine name: lower case with backslashes, e.g. "ksbin\\kst00000.kbn"
    std::vector<uint8_t> mBytes;
};

struct CompiledData {
    std::vector<CompiledFile> mFiles;

    const CompiledFile* Find(std::string_view name) const;
};

// Writes every file below `gameDir` (backslashes become folder separators), each replacing the
// file of its name. False with a message in `error`.
bool WriteCompiledFolder(const CompiledData& data, const std::string& gameDir, std::string& error);

// Writes every file as an entry of one pack archive (compressed), replacing `packFile`.
bool WriteCompiledPack(const CompiledData& data, const std::string& packFile, std::string& error);

}  // namespace kbnwrite
