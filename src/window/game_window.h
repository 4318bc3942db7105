#pragma once
// Creating and destroying the desktop windows of the window records.

#include <string_view>

#include "platform/video/video.h"
#include "window/window_record.h"

// Creates the record's window (hidden) with its class name, title and client size: the main
// window framed and resizable as the game's settings say, centred on the work area; a
// sub-window framed, at 0,0 of the work area when the game is framed, else centred. False when
// the desktop refused.
bool CreateGameWindow(WindowRecord& record, std::string_view className, std::string_view titleSjis,
                      int32_t clientWidth, int32_t clientHeight);
// Destroys the record's window; unless its close mode is 3 that ends the run loop, as the
// last message of a closing game window does.
void DestroyGameWindow(WindowRecord& record);
// The record of a desktop window, or null.
WindowRecord* RecordOfWindow(video::WindowId window);
