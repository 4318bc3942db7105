#pragma once
// The start of each run-loop iteration: the keyboard's state and the pointer's place in every
// window, taken once so the whole frame sees the same input.

#include <cstdint>

struct PointerPlace {
    int32_t mX = 0, mY = 0;
    bool mOutside = true;  // outside the game screen
    bool mFar = true;      // outside the game screen and the border the presenter leaves round it
};

// A client point of the main window in game coordinates: the displayed picture starts at the
// offset and is display-sized; the game screen is game-sized.
PointerPlace MapPointerToGame(int32_t clientX, int32_t clientY, int32_t offsetX, int32_t offsetY, int32_t displayWidth,
                              int32_t displayHeight, int32_t gameWidth, int32_t gameHeight);

// Finds the active window; with one, the keyboard's state becomes this frame's raw key bytes,
// without one every raw byte is cleared and the keyboard counts as released. Then maps the
// pointer into every window.
void SampleInputState();
