#pragma once
// The main game window: created hidden at start-up, shown on the first frame when the game
// asks for it, titled in the game's own title, destroyed at shutdown.

#include <string_view>

#include "platform/video/video.h"

bool CreateMainWindow(std::string_view titleSjis, int width, int height, bool showAtFirstFrame);
bool MainWindowShownAtFirstFrame();
void ShowMainWindow();
void DestroyMainWindow();
bool MainWindowExists();
video::WindowId MainWindowId();
// Restores and raises the window (a second start of the game asked for it).
void RaiseMainWindow();
