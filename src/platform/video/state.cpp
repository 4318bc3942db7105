/*
 * Defines the variables that the video layer and its backends share, and the reset that returns
 * the layer to its state before Init.
 */
#include "platform/video/state.h"

namespace video {

const VideoBackend* g_VideoBackend = nullptr;
bool g_VideoHeadless = false;
DriverOptions g_VideoOptions;

std::vector<Event> g_PendingEvents;
size_t g_NextEvent = 0;

EventSource g_EventSource = nullptr;

std::vector<HeadlessWindow> g_HeadlessWindows;
HeadlessDesktop g_HeadlessDesktop;
HeadlessMonitorSetting g_HeadlessMonitor;
std::vector<SDL_Window*> g_SdlWindows;
std::vector<DragTest> g_SdlDragTests;
std::vector<WindowBand> g_SdlBands;
std::vector<SdlClientLimits> g_SdlClientLimits;
SDL_Cursor* g_SdlCursor = nullptr;
bool g_SdlLimitTold = false;
int g_SdlPointerX = -1, g_SdlPointerY = -1;
std::array<SdlJoystickSlot, kJoystickSlots> g_SdlJoysticks;
bool g_SdlJoysticksStarted = false;

void ResetVideoState() {
    // Must run first, while g_VideoBackend still names the backend to close.
    Shutdown();
    g_VideoOptions = DriverOptions{};
    g_PendingEvents.clear();
    // Goes with the clear: PollEvent compares this index with the queue's size for equality, so a
    // leftover 3 would index an empty queue.
    g_NextEvent = 0;
    g_EventSource = nullptr;
    g_HeadlessMonitor = HeadlessMonitorSetting{};
}

}  // namespace video
