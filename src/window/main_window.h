#pragma once
// The main game window: created hidden at start-up at its display size, shown on the first
// frame when the game asks for it, titled in the game's own title, destroyed at shutdown.

#include <cstdint>
#include <string_view>

#include "platform/video/video.h"

// The display size is the game's, or half the desktop for a game larger than it; a game that
// fits is shown larger by the desktop's HiDPI scale factor when the scaled window fits too.
bool CreateMainWindow(std::string_view titleSjis, int32_t gameWidth, int32_t gameHeight, int32_t displayWidth,
                      int32_t displayHeight, bool showAtFirstFrame);
bool MainWindowShownAtFirstFrame();
void ShowMainWindow();
// Leaves full screen, shows the cursor, ends the input journal and destroys the window.
void DestroyMainWindow();
bool MainWindowExists();
video::WindowId MainWindowId();
// Whether the main window is the active one (headless it always is, unless a replayed journal
// says otherwise).
bool MainWindowCountsActive();
// Restores and raises the window (a second start of the game asked for it).
void RaiseMainWindow();
