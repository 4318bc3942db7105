#pragma once
// What a video backend provides: one record of operations, chosen by video::Init. The
// portable part (video.cpp) converts titles, checks pictures and keeps the event queue, so a
// backend only does what differs between the desktop and memory.

#include <cstdint>
#include <string>

#include "platform/video/video.h"

namespace video {

// A picture handed to Present, already checked: pixels not null, sizes above 0, pitch large
// enough for a row.
struct Picture {
    const uint8_t* mPixels = nullptr;
    int mWidth = 0, mHeight = 0, mPitch = 0;
};

struct VideoBackend {
    bool (*mInit)(const DriverOptions& options);
    void (*mShutdown)();
    DesktopInfo (*mGetDesktop)();
    WindowId (*mCreateWindow)(const WindowDesc& desc, const std::string& titleUtf8);
    void (*mDestroyWindow)(WindowId window);
    bool (*mWindowExists)(WindowId window);
    void (*mShowWindow)(WindowId window, bool visible);
    bool (*mWindowVisible)(WindowId window);
    void (*mSetWindowTitle)(WindowId window, const std::string& titleUtf8);
    std::string (*mGetWindowTitle)(WindowId window);
    // -1 when the backend cannot draw into windows of other programs.
    WindowId (*mAdoptNativeWindow)(uint64_t nativeId);
    void (*mRaiseWindow)(WindowId window);
    void (*mGetClientSize)(WindowId window, int& width, int& height);
    // `dest` has a positive size; it may lie partly outside the client area.
    bool (*mPresent)(WindowId window, const Picture& picture, Rect dest);
    bool (*mLastPresented)(WindowId window, std::string& pixels, int& width, int& height);
    // Moves the desktop's waiting events into the queue (PushEvent).
    void (*mPumpEvents)();
    // The pointer's position on the desktop.
    void (*mGetCursorPosition)(int& x, int& y);
};

}  // namespace video
