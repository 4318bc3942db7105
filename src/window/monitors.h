#pragma once
// The monitor table (up to 16 monitors) and the monitor a window is on.

#include <cstdint>

#include "platform/video/video.h"

void UpdateMonitors();
// The table index of the monitor that holds the window's centre; when that entry is empty,
// the first monitor that is not.
int32_t MonitorOfWindow(video::WindowId window);
// The monitor's record, or an empty one.
video::MonitorInfo MonitorAt(int32_t index);
// The desktop size becomes that of the main window's monitor. True when the main window
// moved to another monitor since the last call.
bool TakeMainWindowMonitor();
