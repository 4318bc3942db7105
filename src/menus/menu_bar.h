#pragma once
// The menu of a window, built from the menu object its record names (WINDOW_SET 22): a bar
// above the client in window mode, the menu strip at the top of the screen for the main window
// in full screen, shown while the pointer is over it.

#include <cstdint>

// The builder the windows call: shows the record's menu, or takes it away.
void ShowWindowMenuBar(int32_t windowIndex, bool shown);
// Each frame: the strip shows while the pointer is within its height in full screen.
void UpdateMenuStrip();
// Every window's menu and every built set go (shutdown).
void DestroyMenus();
