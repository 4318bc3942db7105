#pragma once
// The in-memory video backend: windows are records, Present keeps the picture, the desktop is
// the configured headless desktop, and events come only from PushEvent.

#include <vector>

#include "platform/video/video_backend.h"

namespace video {

const VideoBackend& HeadlessVideoBackend();

// What the headless monitor offers besides its size, for tests: its display modes (empty: a
// usual list of modes up to the desktop's size), its HiDPI scale factor and its work area
// (empty: the whole monitor; a panel takes the rest).
struct HeadlessMonitor {
    std::vector<DisplayMode> mModes;
    float mScale = 1.0f;
    Rect mWorkArea{};
};
void ConfigureHeadlessMonitor(const HeadlessMonitor& monitor);

}  // namespace video
