#pragma once
// The start modes selected by argument 1 and by screen-saver builds.

#include <cstdint>
#include <string_view>

#include "platform/video/video.h"

// "/kscfg": starts the game's settings program "エンジン設定" or, when the game has none, runs
// the engine's settings window. False when the program could not be started or the settings
// could not be saved.
bool StartSettingsProgram();
// "/info": the library notice (error number 100000) under the caption "License Information".
void ShowLibraryNotice();

// Draws the preview bitmap of a screen-saver build (a whole BMP file) unscaled at the window's
// top-left corner; false when the file is no picture the preview can show.
bool ShowPreviewBitmap(video::WindowId window, std::string_view bmpFile);

enum class ScreenSaverStart : uint8_t { RunGame, Exit };
// Interprets the command line as a screen saver does: "/p N" previews into window N, "/a"
// ends, "/c" or no argument shows the version box; anything else runs the game.
ScreenSaverStart RunScreenSaverMode(int argc, const char* const* gameArgv);
