#pragma once
// The main window's size, position and state as the desktop reports them: the aspect-ratio
// rule after the user resized the window, maximising and restoring with their saved sizes,
// minimising, and moves between monitors. Sub-windows keep their game screen size.

#include <cstdint>

struct WindowRecord;

void OnWindowResized(WindowRecord& record, int32_t width, int32_t height);
void OnWindowMaximized(WindowRecord& record);
void OnWindowRestored(WindowRecord& record);
void OnWindowMinimized(WindowRecord& record);
void OnWindowMoved(WindowRecord& record);

// Tells the desktop the main window's shape limits for the user's drags: the game's shape and
// the smallest client.
void SetUserSizeLimits(const WindowRecord& main);
// Sets the main window's client area and display to one size (window mode).
void SetWindowedSize(int32_t width, int32_t height);
// A new game screen size for the main window (both sides above 0): in full screen or
// maximised the display is fitted again and the picture cleared to black; in window mode the
// client area takes the new size.
void SetGameScreenSize(int32_t width, int32_t height);
