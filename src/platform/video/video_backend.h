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

    void (*mSetClientSize)(WindowId window, int width, int height);
    void (*mGetWindowPosition)(WindowId window, int& x, int& y);
    void (*mSetWindowPosition)(WindowId window, int x, int y);
    void (*mSetMinimumClientSize)(WindowId window, int width, int height);
    void (*mSetWindowFrame)(WindowId window, bool framed, bool resizable);
    void (*mMinimizeWindow)(WindowId window);
    void (*mMaximizeWindow)(WindowId window);
    void (*mRestoreWindow)(WindowId window);
    WindowState (*mGetWindowState)(WindowId window);
    void (*mFocusWindow)(WindowId window);
    void (*mSetWindowOpacity)(WindowId window, float opacity);
    void (*mSetWindowOrder)(WindowId window, WindowOrder order, WindowId other);
    void (*mFlashWindow)(WindowId window, int count);
    // `picture` null removes the shape.
    bool (*mSetWindowShape)(WindowId window, const Picture* picture);
    void (*mSetDragTest)(WindowId window, DragTest test);
    int (*mMonitorCount)();
    bool (*mGetMonitor)(int index, MonitorInfo& info);
    int (*mMonitorOfWindow)(WindowId window);
    std::vector<DisplayMode> (*mGetDisplayModes)(int monitor);
    bool (*mSetFullScreen)(WindowId window, FullScreenKind kind, const DisplayMode& mode);
    void (*mShowCursor)(bool visible);
    bool (*mCursorShown)();
    void (*mWarpCursor)(int x, int y);
    void (*mAllowScreenSaver)(bool allowed);
    void (*mSetClientAspect)(WindowId window, int width, int height);
};

}  // namespace video
