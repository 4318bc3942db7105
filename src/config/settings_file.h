#pragma once
// Reading and writing the two settings files of the game folder, "kscfg.dat" and "kssfs.dat"
// (common/settings_layout.h gives their fields). The engine only reads them; the settings
// window and the kscfg tool write them whole, through the platform's atomic replace.

#include <string>

#include "common/settings_layout.h"

// `fileName` in the game folder (g_ExeDirNative).
std::string GameFolderFile(const char* fileName);

// The first 128 bytes of the file as 32 words, a missing word 0; false (all words 0) when the
// file is missing, cannot be read or is no regular file (a pipe, a device).
bool ReadSettingsFile(const std::string& path, settings::Words& words);
// The words as they are read for editing: those of the file, or every field's default when
// there is none.
settings::Words SettingsForEditing(const std::string& path, settings::SettingsFile file);
// Replaces the file with the 128 bytes of `words`: 0, or the errno of the failure.
int WriteSettingsFile(const std::string& path, const settings::Words& words);
