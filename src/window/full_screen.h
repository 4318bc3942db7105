#pragma once
// The main window in full screen: with a display-mode change (the smallest mode of the
// monitor's shape that holds the game) or over the desktop, and back to the saved sizes.

#include <cstdint>
#include <vector>

#include "platform/video/video.h"

// The target size on a monitor: with `changeResolution`, the smallest mode (by area; the first
// of equal ones) whose shape (width x 1000 / height) is the monitor's, at least the game's size
// and at `bits`; otherwise, or without such a mode, the monitor's size.
video::DisplayMode ChooseFullScreenSize(const std::vector<video::DisplayMode>& modes, int32_t monitorWidth,
                                        int32_t monitorHeight, int32_t gameWidth, int32_t gameHeight, int32_t bits,
                                        bool changeResolution);

// Switches the main window; 1 when a switch happened, 0 when the state already matched or the
// switch failed (reported). `quitting` leaves the window as it is for its destruction.
int32_t SetFullScreen(bool on, bool quitting = false);
