#pragma once
// What a video backend provides: one record of operations, chosen by video::Init. The
// portable part (video.cpp) converts titles, checks pictures and keeps the event queue, so a
// backend only does what differs between the desktop and memory.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/video.h"

namespace video {

// A picture handed to Present, already checked: pixels not null, sizes above 0, pitch large
// enough for a row.
struct Picture {
    const uint8_t* mPixels = nullptr;
    int mWidth = 0, mHeight = 0, mPitch = 0;
};

// A backend names the operations it has; an entry it leaves out takes the default given here:
// it does nothing and answers as a desktop without windows would (no window, false, sizes and
// positions of 0, no monitor, an empty list), and the cursor counts as shown.
struct VideoBackend {
    bool (*mInit)(const DriverOptions& options) = [](const DriverOptions&) { return false; };
    void (*mShutdown)() = [] {};
    DesktopInfo (*mGetDesktop)() = [] { return DesktopInfo{}; };
    WindowId (*mCreateWindow)(const WindowDesc& desc, const std::string& titleUtf8) =
        [](const WindowDesc&, const std::string&) { return WindowId{-1}; };
    void (*mDestroyWindow)(WindowId window) = [](WindowId) {};
    bool (*mWindowExists)(WindowId window) = [](WindowId) { return false; };
    void (*mShowWindow)(WindowId window, bool visible) = [](WindowId, bool) {};
    bool (*mWindowVisible)(WindowId window) = [](WindowId) { return false; };
    void (*mSetWindowTitle)(WindowId window, const std::string& titleUtf8) =
        [](WindowId, const std::string&) {};
    std::string (*mGetWindowTitle)(WindowId window) = [](WindowId) { return std::string(); };
    // -1 when the backend cannot draw into windows of other programs.
    WindowId (*mAdoptNativeWindow)(uint64_t nativeId) = [](uint64_t) { return WindowId{-1}; };
    void (*mRaiseWindow)(WindowId window) = [](WindowId) {};
    void (*mGetClientSize)(WindowId window, int& width, int& height) =
        [](WindowId, int& width, int& height) { width = height = 0; };
    // `dest` has a positive size; it may lie partly outside the client area.
    bool (*mPresent)(WindowId window, const Picture& picture, Rect dest) =
        [](WindowId, const Picture&, Rect) { return false; };
    bool (*mLastPresented)(WindowId window, std::string& pixels, int& width, int& height) =
        [](WindowId, std::string&, int&, int&) { return false; };
    // Moves the desktop's waiting events into the queue (PushEvent).
    void (*mPumpEvents)() = [] {};
    // The pointer's position on the desktop.
    void (*mGetCursorPosition)(int& x, int& y) = [](int& x, int& y) { x = y = 0; };

    void (*mSetClientSize)(WindowId window, int width, int height) = [](WindowId, int, int) {};
    void (*mGetWindowPosition)(WindowId window, int& x, int& y) =
        [](WindowId, int& x, int& y) { x = y = 0; };
    void (*mSetWindowPosition)(WindowId window, int x, int y) = [](WindowId, int, int) {};
    void (*mSetMinimumClientSize)(WindowId window, int width, int height) = [](WindowId, int, int) {};
    void (*mSetWindowFrame)(WindowId window, bool framed, bool resizable) = [](WindowId, bool, bool) {};
    void (*mMinimizeWindow)(WindowId window) = [](WindowId) {};
    void (*mMaximizeWindow)(WindowId window) = [](WindowId) {};
    void (*mRestoreWindow)(WindowId window) = [](WindowId) {};
    WindowState (*mGetWindowState)(WindowId window) = [](WindowId) { return WindowState{}; };
    void (*mFocusWindow)(WindowId window) = [](WindowId) {};
    void (*mSetWindowOpacity)(WindowId window, float opacity) = [](WindowId, float) {};
    void (*mSetWindowOrder)(WindowId window, WindowOrder order, WindowId other) =
        [](WindowId, WindowOrder, WindowId) {};
    void (*mFlashWindow)(WindowId window, int count) = [](WindowId, int) {};
    // `picture` null removes the shape.
    bool (*mSetWindowShape)(WindowId window, const Picture* picture) =
        [](WindowId, const Picture*) { return false; };
    void (*mSetDragTest)(WindowId window, DragTest test) = [](WindowId, DragTest) {};
    int (*mMonitorCount)() = [] { return 0; };
    bool (*mGetMonitor)(int index, MonitorInfo& info) = [](int, MonitorInfo&) { return false; };
    int (*mMonitorOfWindow)(WindowId window) = [](WindowId) { return 0; };
    std::vector<DisplayMode> (*mGetDisplayModes)(int monitor) =
        [](int) { return std::vector<DisplayMode>{}; };
    bool (*mSetFullScreen)(WindowId window, FullScreenKind kind, const DisplayMode& mode) =
        [](WindowId, FullScreenKind, const DisplayMode&) { return false; };
    void (*mShowCursor)(bool visible) = [](bool) {};
    bool (*mCursorShown)() = [] { return true; };
    void (*mWarpCursor)(int x, int y) = [](int, int) {};
    void (*mAllowScreenSaver)(bool allowed) = [](bool) {};
    void (*mSetClientAspect)(WindowId window, int width, int height) = [](WindowId, int, int) {};
    void (*mSetWindowBand)(WindowId window, const WindowBand& band) = [](WindowId, const WindowBand&) {};
    void (*mSetCursorShape)(CursorShape shape) = [](CursorShape) {};
    // The hot spot lies inside the picture.
    CursorImageResult (*mSetCursorImage)(const Picture& picture, int hotX, int hotY) =
        [](const Picture&, int, int) { return CursorImageResult::NoCursor; };
    void (*mRepaintWindowBand)(WindowId window) = [](WindowId) {};
};

}  // namespace video
