#pragma once
// In debug mode a developer breaks out of a script that never yields by moving the pointer
// into the four corners of the desktop: after every 1024th command the pointer is looked at,
// and once it has been in all four corners the engine offers to quit.

#include <cstdint>

// The corner bit for a pointer position on a W x H desktop: 1 top-left, 2 bottom-left,
// 4 top-right, 8 bottom-right (the first that applies), 0 elsewhere.
uint8_t DebugCornerBit(int x, int y, int width, int height);

// Adds the pointer's corner to the bits seen so far; with all four seen, asks whether to quit.
void CheckDebugCorners();

// Registers the check with the script machine (debug mode only).
void InstallDebugCornerGuard();
