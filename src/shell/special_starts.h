#pragma once
// The start modes selected by argument 1 and by screen-saver builds.

#include <cstdint>

// "/kscfg": starts the game's settings program, or says that it is missing.
void StartSettingsProgram();
// "/info": the library notice (error number 100000) under the caption "License Information".
void ShowLibraryNotice();

enum class ScreenSaverStart : uint8_t { RunGame, Exit };
// Interprets the command line as a screen saver does: "/p N" previews into window N, "/a"
// ends, "/c" or no argument shows the version box; anything else runs the game.
ScreenSaverStart RunScreenSaverMode(int argc, const char* const* gameArgv);
