#pragma once
// The bytes our writers put where the engine examines nothing (the first bytes of every
// compiled data file). They name the file's kind, so ksdump can tell a renamed file apart.

#include <array>
#include <cstdint>
#include <string_view>

namespace kbnwrite {

using FileTag = std::array<uint8_t, 8>;

constexpr FileTag MakeFileTag(std::string_view text) {
    FileTag tag{};
    for (size_t i = 0; i < tag.size() && i < text.size(); ++i) tag[i] = static_cast<uint8_t>(text[i]);
    return tag;
}

inline constexpr FileTag kCommandTableTag = MakeFileTag("KVRKSC01");
inline constexpr FileTag kScriptTag = MakeFileTag("KVRKST01");
inline constexpr FileTag kScriptListTag = MakeFileTag("KVRLST01");
inline constexpr FileTag kVariableFileTag = MakeFileTag("KVRKSV01");
inline constexpr FileTag kLabelFileTag = MakeFileTag("KVRKSL01");
inline constexpr FileTag kErrorTableTag = MakeFileTag("KVRKSE01");
inline constexpr FileTag kConfigTag = MakeFileTag("KVRCFG01");
// "ksbin\kst.kbn" has only four free bytes before its version.
inline constexpr std::array<uint8_t, 4> kScriptSetTag = {'K', 'V', 'S', 'T'};

}  // namespace kbnwrite
