/*
 * Defines the display's shared variables with their starting values, and the function that puts
 * them back.
 */
#include "display/state.h"

bool g_SmoothScaling = true;
int32_t g_PresentOffsetX = 0;
int32_t g_PresentOffsetY = 0;

std::array<uint8_t, 256> g_SharpenTable{};
bool g_SharpenTableBuilt = false;

std::array<bool, kWindowCount> g_WindowPresented{};
std::array<const ObjectNode*, kWindowCount> g_WindowComposedLayer{};

std::vector<ScreenshotRequest> g_ScreenshotRequests;
void (*g_ScreenshotOverlay)(uint8_t*, int32_t, int32_t) = nullptr;

// The sharpening table and its built flag are left alone: the entries depend only on their index,
// so a built table stays valid.
void ResetDisplayState() {
    g_SmoothScaling = true;
    g_PresentOffsetX = g_PresentOffsetY = 0;
    g_WindowPresented.fill(false);
    g_WindowComposedLayer.fill(nullptr);
    g_ScreenshotRequests.clear();
    g_ScreenshotOverlay = nullptr;
}
