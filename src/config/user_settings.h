#pragma once
// The user settings file "kscfg.dat" in the game folder, written by the game's settings
// program: 32 little-endian int32 words. A missing file leaves every setting at its default,
// a short one reads its missing words as 0, and a word with a value its setting does not list
// leaves that setting alone.

#include <array>
#include <cstdint>

// Always 0.
int ReadUserSettings();
// Applies the 32 words (missing ones already 0).
void ApplyUserSettings(const std::array<int32_t, 32>& words);

// Reads up to 128 bytes of a settings file in the game folder into 32 zeroed words; false
// when the file is missing.
bool ReadSettingsWords(const char* fileName, std::array<int32_t, 32>& words);
