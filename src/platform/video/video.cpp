#include "platform/video/video.h"

#include "common/cp932.h"
#include "platform/video/bitmap_file.h"
#include "platform/video/headless/headless_video.h"
#include "platform/video/sdl/sdl_video.h"
#include "platform/video/state.h"

namespace video {
namespace {

// Before Init (and after Shutdown) there are no windows and no events.
const VideoBackend kNoVideo = {
    [](const DriverOptions&) { return false; },
    [] {},
    [] { return DesktopInfo{}; },
    [](const WindowDesc&, const std::string&) { return WindowId{-1}; },
    [](WindowId) {},
    [](WindowId) { return false; },
    [](WindowId, bool) {},
    [](WindowId) { return false; },
    [](WindowId, const std::string&) {},
    [](WindowId) { return std::string(); },
    [](uint64_t) { return WindowId{-1}; },
    [](WindowId) {},
    [](WindowId, int& width, int& height) { width = height = 0; },
    [](WindowId, const Picture&, Rect) { return false; },
    [](WindowId, std::string&, int&, int&) { return false; },
    [] {},
    [](int& x, int& y) { x = y = 0; },
};

const VideoBackend& Backend() { return g_VideoBackend != nullptr ? *g_VideoBackend : kNoVideo; }

}  // namespace

bool Init(const DriverOptions& options) {
    Shutdown();
    const VideoBackend& backend = options.mHeadless ? HeadlessVideoBackend() : SdlVideoBackend();
    if (!backend.mInit(options)) return false;
    g_VideoOptions = options;
    g_VideoHeadless = options.mHeadless;
    g_VideoBackend = &backend;
    return true;
}

void Shutdown() {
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

bool ShowBitmapFile(WindowId window, const std::string& bmpFile) {
    std::string pixels;
    int width = 0, height = 0;
    if (!DecodeBitmapFile(bmpFile, pixels, width, height)) return false;
    return Present(window, reinterpret_cast<const uint8_t*>(pixels.data()), width, height, width * 4,
                   Rect{0, 0, width, height});
}

void RaiseWindow(WindowId window) { Backend().mRaiseWindow(window); }

void GetClientSize(WindowId window, int& width, int& height) { Backend().mGetClientSize(window, width, height); }

bool Present(WindowId window, const uint8_t* bgra, int width, int height, int pitchBytes, Rect dest) {
    if (bgra == nullptr || width <= 0 || height <= 0 || static_cast<int64_t>(pitchBytes) < static_cast<int64_t>(width) * 4) {
        return false;
    }
    // A destination without a size takes the picture's own size.
    if (dest.mWidth <= 0 || dest.mHeight <= 0) {
        dest.mWidth = width;
        dest.mHeight = height;
    }
    return Backend().mPresent(window, Picture{bgra, width, height, pitchBytes}, dest);
}

bool LastPresented(WindowId window, std::string& pixels, int& width, int& height) {
    return Backend().mLastPresented(window, pixels, width, height);
}

bool PollEvent(Event& event) {
    if (g_NextEvent == g_PendingEvents.size()) {
        g_PendingEvents.clear();
        g_NextEvent = 0;
        Backend().mPumpEvents();
        if (g_PendingEvents.empty()) return false;
    }
    event = std::move(g_PendingEvents[g_NextEvent++]);
    return true;
}

void PushEvent(const Event& event) { g_PendingEvents.push_back(event); }

}  // namespace video
