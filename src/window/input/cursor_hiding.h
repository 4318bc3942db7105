#pragma once
// The mouse cursor: hidden automatically while the player uses the keyboard, shown again by
// the pointer or the buttons; the requests reach the desktop once per frame.

#include <cstdint>

// Makes a hidden cursor visible again and disarms the automatic hiding.
void ShowCursorAgain();
// Requests that the cursor be hidden (when the engine has it shown).
void HideCursor();
// The per-frame hiding rule for the main window at time `now` (ms).
void UpdateCursorHiding(uint32_t now);
// Passes the frame's show or hide request to the desktop.
void ApplyCursorRequest();
// A request to show or hide the cursor now (the input settings command switching the mouse
// group); the cursor-visible flag follows.
void SetCursorShown(bool shown);
