#pragma once
// The size at which the game screen is shown inside a target area (the client area, or the
// full-screen size), and the screen buffer that follows it.

#include <cstdint>

inline constexpr int32_t kScreenBufferWidthLimit = 8192;

struct DisplayFit {
    int32_t mWidth = 0, mHeight = 0;
    int32_t mKind = 0;  // 0 unscaled, 1 limited by width, 2 limited by height, 3 stretched
};

// The game W x H into the target TW x TH by fit mode 0 (unscaled), 1 (fit inside), 2 (fill)
// or 3 (stretch). Outside mode 2 a result wider or taller than the desktop becomes half the
// desktop's width and height.
DisplayFit ComputeDisplayFit(int32_t mode, int32_t gameWidth, int32_t gameHeight, int32_t targetWidth,
                             int32_t targetHeight, int32_t desktopWidth, int32_t desktopHeight);

// Sets the display size for the main window by the user's fit mode (mode 1 while maximised)
// and reallocates the screen buffer when it changed. False after a reported failure.
bool FitDisplay(int32_t gameWidth, int32_t gameHeight, int32_t targetWidth, int32_t targetHeight);

// Reallocates g_ScreenBuffer for a display of that size. A width above 8192 shows its box and
// reports 100010, as does a failed allocation; both are fatal.
bool ResizeScreenBuffer(int32_t width, int32_t height);

// Where the displayed picture's top-left corner lies in the main window's client area (the
// presenter centres it there).
void DisplayOffset(int32_t& x, int32_t& y);

// Asks the renderer to re-create its device at its next frame, which matters only when a
// display-mode change may have happened (the change-resolution setting is on).
void RequestDeviceRecreation();
