#include "platform/video/state.h"

namespace video {

const VideoBackend* g_VideoBackend = nullptr;
bool g_VideoHeadless = false;
DriverOptions g_VideoOptions;

std::vector<Event> g_PendingEvents;
size_t g_NextEvent = 0;

std::vector<HeadlessWindow> g_HeadlessWindows;
std::vector<SDL_Window*> g_SdlWindows;

void ResetVideoState() {
    Shutdown();
    g_VideoOptions = DriverOptions{};
    g_PendingEvents.clear();
    g_NextEvent = 0;
}

}  // namespace video
