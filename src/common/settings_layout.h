#pragma once
// The two settings files a player changes, as the engine reads them: the user settings
// "kscfg.dat" and the save-folder file "kssfs.dat", each 32 little-endian int32 words (128
// bytes) in the game folder. Every field the engine reads is listed here with the values it
// takes; the engine's settings window and the kscfg tool edit the files through this table.
// A word with a value its field does not list leaves the engine's default in place.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace settings {

inline constexpr size_t kWordCount = 32;
inline constexpr size_t kFileBytes = kWordCount * 4;
using Words = std::array<int32_t, kWordCount>;

enum class SettingsFile : uint8_t { kUser, kSaveFolder };
inline constexpr const char* kUserFileName = "kscfg.dat";
inline constexpr const char* kSaveFolderFileName = "kssfs.dat";

struct SettingChoice {
    int32_t mValue;          // the word's value
    std::string_view mName;  // the tool's name for it
    std::string_view mJapanese, mEnglish;
};

struct SettingField {
    SettingsFile mFile;
    uint8_t mWord;
    std::string_view mName;  // the tool's name
    std::string_view mJapanese, mEnglish;
    int32_t mDefault;  // the value that gives what the engine does without the file
    std::span<const SettingChoice> mChoices;
    bool mLinuxEffect;  // false: read by the engine, but nothing on Linux depends on it
};

std::span<const SettingField> SettingFields();
const SettingField* FindSettingField(std::string_view name);
// The choice of a field that `value` is, or null when the field does not list it.
const SettingChoice* FindChoice(const SettingField& field, int32_t value);
// A choice by its name or its value written as a number; null when it names none.
const SettingChoice* ParseChoice(const SettingField& field, std::string_view text);

// The words a file starts with when there is none: every field at its default. Words no field
// reads are 0.
Words DefaultWords(SettingsFile file);
// The words of a file's bytes as the engine reads them: the first 128 bytes, a missing word 0.
Words DecodeWords(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeWords(const Words& words);

}  // namespace settings
