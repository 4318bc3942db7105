#pragma once
// The process-wide state of the display: the scaling switch, where the picture was last put in
// the main window, the sharpening table of the smooth scaler, what each window shows, and the
// screenshots asked for. Defined together in state.cpp; ResetDisplayState() gives a test a
// clean start.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "window/window_record.h"

struct ObjectNode;

// Frames scaled for presentation are bilinear (sharpened) when set, nearest-neighbour when not;
// set from the drawing method of the user settings, on at start.
extern bool g_SmoothScaling;
extern int32_t g_PresentOffsetX;
extern int32_t g_PresentOffsetY;

// Entry f: (f - 128) x 1.25 + 128, truncated and kept in 0..255; built on first use.
extern std::array<uint8_t, 256> g_SharpenTable;
extern bool g_SharpenTableBuilt;

// Per window record: its client area shows a composed picture; the screen layer that has been
// composed whole since the window was last shown (null: none yet).
extern std::array<bool, kWindowCount> g_WindowPresented;
extern std::array<const ObjectNode*, kWindowCount> g_WindowComposedLayer;

struct ScreenshotRequest {
    std::string mFile;
    uint64_t mFrame = 0;
};
extern std::vector<ScreenshotRequest> g_ScreenshotRequests;
extern void (*g_ScreenshotOverlay)(uint8_t* bgra, int32_t width, int32_t height);

void ResetDisplayState();
