/*
 * Keeps the monitor table and finds the entry a window is on. TakeMainWindowMonitor rebuilds the
 * table through UpdateMonitors before it looks up the main window, so the index it stores fits the
 * current table.
 */
#include "window/monitors.h"

#include <algorithm>

#include "window/state.h"

void UpdateMonitors() {
    // Emptying the table first leaves entries past the new count with width 0, which
    // MonitorOfWindow takes as not filled.
    g_Monitors.fill(video::MonitorInfo{});
    g_MonitorCount = std::min(video::MonitorCount(), kMonitorLimit);
    for (int32_t i = 0; i < g_MonitorCount; ++i) video::GetMonitor(i, g_Monitors[static_cast<size_t>(i)]);
    // A desktop that names no monitor still has the screen it shows.
    if (g_MonitorCount == 0) {
        video::DesktopInfo desktop = video::GetDesktop();
        g_Monitors[0].mBounds = video::Rect{0, 0, desktop.mWidth, desktop.mHeight};
        g_Monitors[0].mWorkArea = g_Monitors[0].mBounds;
        g_MonitorCount = 1;
    }
}

int32_t MonitorOfWindow(video::WindowId window) {
    auto filled = [](int32_t i) { return g_Monitors[static_cast<size_t>(i)].mBounds.mWidth > 0; };
    // The prefix matters: this asks the platform, whose function has the same name as this one.
    int32_t index = video::MonitorOfWindow(window);
    if (index >= 0 && index < kMonitorLimit && filled(index)) return index;
    for (int32_t i = 0; i < kMonitorLimit; ++i)
        if (filled(i)) return i;
    // Even with an empty table the result is a valid index, so callers use it without a check.
    return 0;
}

video::MonitorInfo MonitorAt(int32_t index) {
    return index >= 0 && index < kMonitorLimit ? g_Monitors[static_cast<size_t>(index)] : video::MonitorInfo{};
}

bool TakeMainWindowMonitor() {
    UpdateMonitors();
    int32_t monitor = MonitorOfWindow(g_WindowRecords[0].mHwnd);
    const video::Rect& bounds = g_Monitors[static_cast<size_t>(monitor)].mBounds;
    g_DesktopWidth = bounds.mWidth;
    g_DesktopHeight = bounds.mHeight;
    // The stored index starts at 0, so a first call with the window on monitor 0 reports no move.
    bool moved = monitor != g_MainWindowMonitor;
    g_MainWindowMonitor = monitor;
    return moved;
}
