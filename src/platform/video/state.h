#pragma once
// The video layer's process-wide state: the backend chosen by Init, the event queue, and each
// backend's window table. ResetVideoState() shuts the backend down and gives a test a clean
// start.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/video/video.h"
#include "platform/video/video_backend.h"

struct SDL_Window;

namespace video {

// A window of the headless backend: a record and the client picture last presented.
struct HeadlessWindow {
    bool mAlive = false;
    bool mVisible = false;
    std::string mTitleUtf8;
    std::string mClassName;
    int mWidth = 0, mHeight = 0;
    std::string mPixels;  // BGRA, pitch = mWidth * 4; empty until the first Present
};

extern const VideoBackend* g_VideoBackend;  // none before Init
extern bool g_VideoHeadless;
extern DriverOptions g_VideoOptions;

// Events wait in order; g_NextEvent is the first one not yet taken.
extern std::vector<Event> g_PendingEvents;
extern size_t g_NextEvent;

extern std::vector<HeadlessWindow> g_HeadlessWindows;
// Indexed by WindowId; a destroyed window leaves a null entry, so ids are never reused.
extern std::vector<SDL_Window*> g_SdlWindows;

void ResetVideoState();

}  // namespace video
