/*
 * Forwards the video calls to the backend table that Init picked, after checking or clamping
 * arguments where a bad value could do harm. Titles pass from Shift-JIS to UTF-8 on the way.
 * Events take a different path: the backend's pump and PushEvent fill one shared queue, and
 * PollEvent empties it in order, unless an event source is set to answer instead.
 */
#include "platform/video/video.h"

#include <algorithm>

#include "common/cp932.h"
#include "platform/video/headless/headless_video.h"
#include "platform/video/sdl/sdl_video.h"
#include "platform/video/state.h"

namespace video {
namespace {

// Before Init (and after Shutdown) there are no windows and no events.
const VideoBackend kNoVideo{};

// The first Init calls Shutdown while no backend is set, so the entries of a default VideoBackend
// have to be callable.
const VideoBackend& Backend() { return g_VideoBackend != nullptr ? *g_VideoBackend : kNoVideo; }

}  // namespace

bool Init(const DriverOptions& options) {
    Shutdown();
    const VideoBackend& backend = options.mHeadless ? HeadlessVideoBackend() : SdlVideoBackend();
    // The globals are set only after success, so a failed Init leaves no backend, as after
    // Shutdown. While mInit runs, g_VideoOptions still holds the earlier options; the backend gets
    // the new ones as its argument.
    if (!backend.mInit(options)) return false;
    g_VideoOptions = options;
    g_VideoHeadless = options.mHeadless;
    g_VideoBackend = &backend;
    return true;
}

void Shutdown() {
    // Called before the pointer is cleared, or the call would reach the empty table instead. A
    // second Shutdown does just that. Queued events and the event source are left alone here;
    // ResetVideoState clears them.
    Backend().mShutdown();
    g_VideoBackend = nullptr;
    g_VideoHeadless = false;
}

bool Headless() { return g_VideoHeadless; }

DesktopInfo GetDesktop() { return Backend().mGetDesktop(); }

WindowId CreateWindow(const WindowDesc& desc) { return Backend().mCreateWindow(desc, Cp932ToUtf8(desc.mTitle)); }

void DestroyWindow(WindowId window) { Backend().mDestroyWindow(window); }

bool WindowExists(WindowId window) { return Backend().mWindowExists(window); }

void ShowWindow(WindowId window, bool visible) { Backend().mShowWindow(window, visible); }

bool WindowVisible(WindowId window) { return Backend().mWindowVisible(window); }

void SetWindowTitle(WindowId window, std::string_view titleSjis) {
    Backend().mSetWindowTitle(window, Cp932ToUtf8(titleSjis));
}

std::string GetWindowTitle(WindowId window) { return Backend().mGetWindowTitle(window); }

void GetCursorPosition(int& x, int& y) { Backend().mGetCursorPosition(x, y); }

WindowId AdoptNativeWindow(uint64_t nativeId) { return Backend().mAdoptNativeWindow(nativeId); }

void RaiseWindow(WindowId window) { Backend().mRaiseWindow(window); }

void GetClientSize(WindowId window, int& width, int& height) { Backend().mGetClientSize(window, width, height); }

bool Present(WindowId window, const uint8_t* bgra, int width, int height, int pitchBytes, Rect dest) {
    // The row size is worked out in 64 bits because width * 4 can overflow an int. A pitch above
    // it is fine (padded rows); a negative one is refused.
    if (bgra == nullptr || width <= 0 || height <= 0 || static_cast<int64_t>(pitchBytes) < static_cast<int64_t>(width) * 4) {
        return false;
    }
    // A destination without a size takes the picture's own size.
    if (dest.mWidth <= 0 || dest.mHeight <= 0) {
        // Both sides are replaced even if only one is missing: a 320 x 0 destination for a 640 x
        // 480 picture becomes 640 x 480, at the same mX and mY.
        dest.mWidth = width;
        dest.mHeight = height;
    }
    return Backend().mPresent(window, Picture{bgra, width, height, pitchBytes}, dest);
}

bool LastPresented(WindowId window, std::string& pixels, int& width, int& height) {
    return Backend().mLastPresented(window, pixels, width, height);
}

void SetClientSize(WindowId window, int width, int height) {
    if (width > 0 && height > 0) Backend().mSetClientSize(window, width, height);
}

void GetWindowPosition(WindowId window, int& x, int& y) { Backend().mGetWindowPosition(window, x, y); }

void SetWindowPosition(WindowId window, int x, int y) { Backend().mSetWindowPosition(window, x, y); }

void SetMinimumClientSize(WindowId window, int width, int height) {
    // Negative sizes become 0, which stands for no limit.
    Backend().mSetMinimumClientSize(window, std::max(width, 0), std::max(height, 0));
}

void SetClientAspect(WindowId window, int width, int height) {
    Backend().mSetClientAspect(window, std::max(width, 0), std::max(height, 0));
}

void SetWindowFrame(WindowId window, bool framed, bool resizable) {
    Backend().mSetWindowFrame(window, framed, resizable);
}

void MinimizeWindow(WindowId window) { Backend().mMinimizeWindow(window); }
void MaximizeWindow(WindowId window) { Backend().mMaximizeWindow(window); }
void RestoreWindow(WindowId window) { Backend().mRestoreWindow(window); }
WindowState GetWindowState(WindowId window) { return Backend().mGetWindowState(window); }
void FocusWindow(WindowId window) { Backend().mFocusWindow(window); }

void SetWindowOpacity(WindowId window, float opacity) {
    Backend().mSetWindowOpacity(window, std::clamp(opacity, 0.0f, 1.0f));
}

void SetWindowOrder(WindowId window, WindowOrder order, WindowId other) {
    Backend().mSetWindowOrder(window, order, other);
}

void FlashWindow(WindowId window, int count) { Backend().mFlashWindow(window, std::max(count, 0)); }

bool SetWindowShape(WindowId window, const uint8_t* bgra, int width, int height, int pitchBytes) {
    // Handled before the size checks, which would refuse the zero sizes that may come with a null
    // picture.
    if (bgra == nullptr) return Backend().mSetWindowShape(window, nullptr);
    if (width <= 0 || height <= 0 || static_cast<int64_t>(pitchBytes) < static_cast<int64_t>(width) * 4) return false;
    // A local that points at the caller's pixels, so the backend must copy whatever it needs after
    // the call.
    Picture picture{bgra, width, height, pitchBytes};
    return Backend().mSetWindowShape(window, &picture);
}

void SetWindowBand(WindowId window, const WindowBand& band) {
    WindowBand checked = band;
    // A band that nothing can paint counts as no band, so a backend may call mPaint whenever the
    // height is above 0. mEvent is not checked and can still be null.
    if (checked.mHeight < 0 || checked.mPaint == nullptr) checked.mHeight = 0;
    Backend().mSetWindowBand(window, checked);
}

void RepaintWindowBand(WindowId window) { Backend().mRepaintWindowBand(window); }

void SetDragTest(WindowId window, DragTest test) { Backend().mSetDragTest(window, test); }

int MonitorCount() { return Backend().mMonitorCount(); }

bool GetMonitor(int index, MonitorInfo& info) {
    // Cleared first so that a refused index does not leave the values of an earlier call. Only
    // negative indexes are stopped here; the upper end is the backend's to check.
    info = MonitorInfo{};
    return index >= 0 && Backend().mGetMonitor(index, info);
}

int MonitorOfWindow(WindowId window) { return Backend().mMonitorOfWindow(window); }

std::vector<DisplayMode> GetDisplayModes(int monitor) { return Backend().mGetDisplayModes(monitor); }

bool SetFullScreen(WindowId window, FullScreenKind kind, const DisplayMode& mode) {
    return Backend().mSetFullScreen(window, kind, mode);
}

void ShowCursor(bool visible) { Backend().mShowCursor(visible); }
bool CursorShown() { return Backend().mCursorShown(); }
void WarpCursor(int x, int y) { Backend().mWarpCursor(x, y); }
void SetCursorShape(CursorShape shape) { Backend().mSetCursorShape(shape); }

CursorImageResult SetCursorImage(const uint8_t* bgra, int width, int height, int pitchBytes, int hotX, int hotY) {
    if (bgra == nullptr || width <= 0 || height <= 0 || static_cast<int64_t>(pitchBytes) < static_cast<int64_t>(width) * 4)
        return CursorImageResult::NoImage;
    // For a picture 32 wide, a hot spot at 40 becomes 31 and one at -3 becomes 0.
    return Backend().mSetCursorImage(Picture{bgra, width, height, pitchBytes}, std::clamp(hotX, 0, width - 1),
                                     std::clamp(hotY, 0, height - 1));
}
void AllowScreenSaver(bool allowed) { Backend().mAllowScreenSaver(allowed); }

void SetEventSource(EventSource source) { g_EventSource = source; }

int JoystickAxisValue(int sdlValue) {
    // The clamp also keeps the products below within an int. Traced: -32768 gives 32767 - 32767 =
    // 0, 0 gives 32767, and 32767 gives 32767 + 32768 = 65535.
    int v = std::clamp(sdlValue, -32768, 32767);
    // Both halves are stretched onto their side of the centre, so the ends stay 0 and 65535.
    return v <= 0 ? 32767 + (v * 32767) / 32768 : 32767 + (v * 32768) / 32767;
}

bool PollEvent(Event& event) {
    if (g_EventSource != nullptr) {
        // The pump comes before the clear, so what it queues is dropped together with pushed
        // events.
        Backend().mPumpEvents();
        g_PendingEvents.clear();
        g_NextEvent = 0;
        return g_EventSource(event);
    }
    // The desktop is asked only when every queued event has been taken, so waiting events go out
    // before newer ones.
    if (g_NextEvent == g_PendingEvents.size()) {
        g_PendingEvents.clear();
        g_NextEvent = 0;
        Backend().mPumpEvents();
        if (g_PendingEvents.empty()) return false;
    }
    // Advancing an index spares shifting the queue for each event; the emptied entries stay until
    // the whole batch is taken.
    event = std::move(g_PendingEvents[g_NextEvent++]);
    return true;
}

// Works also when the queue is used up but not yet cleared: with three events taken, the new one
// is entry 3 and the next PollEvent returns it without pumping.
void PushEvent(const Event& event) { g_PendingEvents.push_back(event); }

}  // namespace video
