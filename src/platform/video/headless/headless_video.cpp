#include "platform/video/headless/headless_video.h"

#include <algorithm>
#include <cstring>

#include "platform/video/state.h"

namespace video {
namespace {

// Larger windows than any desktop can show are refused rather than allocated.
constexpr int kMaxWindowSide = 16384;

HeadlessWindow* Find(WindowId window) {
    if (window < 0 || static_cast<size_t>(window) >= g_HeadlessWindows.size()) return nullptr;
    HeadlessWindow& record = g_HeadlessWindows[static_cast<size_t>(window)];
    return record.mAlive ? &record : nullptr;
}

bool Init(const DriverOptions& options) {
    g_HeadlessWindows.clear();
    return options.mDesktopWidth > 0 && options.mDesktopHeight > 0;
}

void Shutdown() { g_HeadlessWindows.clear(); }

DesktopInfo GetDesktop() { return DesktopInfo{g_VideoOptions.mDesktopWidth, g_VideoOptions.mDesktopHeight, 32, 60}; }

WindowId CreateWindow(const WindowDesc& desc, const std::string& titleUtf8) {
    if (desc.mWidth <= 0 || desc.mHeight <= 0 || desc.mWidth > kMaxWindowSide || desc.mHeight > kMaxWindowSide) {
        return -1;
    }
    HeadlessWindow record;
    record.mAlive = true;
    record.mTitleUtf8 = titleUtf8;
    record.mClassName = desc.mClassName;
    record.mWidth = desc.mWidth;
    record.mHeight = desc.mHeight;
    g_HeadlessWindows.push_back(std::move(record));
    return static_cast<WindowId>(g_HeadlessWindows.size() - 1);
}

void DestroyWindow(WindowId window) {
    if (HeadlessWindow* record = Find(window)) *record = HeadlessWindow{};
}

bool WindowExists(WindowId window) { return Find(window) != nullptr; }

void ShowWindow(WindowId window, bool visible) {
    if (HeadlessWindow* record = Find(window)) record->mVisible = visible;
}

bool WindowVisible(WindowId window) {
    HeadlessWindow* record = Find(window);
    return record != nullptr && record->mVisible;
}

void SetWindowTitle(WindowId window, const std::string& titleUtf8) {
    if (HeadlessWindow* record = Find(window)) record->mTitleUtf8 = titleUtf8;
}

std::string GetWindowTitle(WindowId window) {
    HeadlessWindow* record = Find(window);
    return record != nullptr ? record->mTitleUtf8 : std::string();
}

WindowId AdoptNativeWindow(uint64_t) { return -1; }

void RaiseWindow(WindowId window) { ShowWindow(window, true); }

void GetClientSize(WindowId window, int& width, int& height) {
    HeadlessWindow* record = Find(window);
    width = record != nullptr ? record->mWidth : 0;
    height = record != nullptr ? record->mHeight : 0;
}

// Copies the picture into the client picture at `dest`, clipped to the client area; a
// destination of another size takes the nearest source pixel, as a plain stretch does.
bool Present(WindowId window, const Picture& picture, Rect dest) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return false;
    size_t clientPitch = static_cast<size_t>(record->mWidth) * 4;
    record->mPixels.resize(clientPitch * static_cast<size_t>(record->mHeight));
    int64_t x0 = std::max<int64_t>(dest.mX, 0);
    int64_t y0 = std::max<int64_t>(dest.mY, 0);
    int64_t x1 = std::min<int64_t>(static_cast<int64_t>(dest.mX) + dest.mWidth, record->mWidth);
    int64_t y1 = std::min<int64_t>(static_cast<int64_t>(dest.mY) + dest.mHeight, record->mHeight);
    bool sameSize = dest.mWidth == picture.mWidth && dest.mHeight == picture.mHeight;
    for (int64_t y = y0; y < y1; ++y) {
        int64_t sourceY = (y - dest.mY) * picture.mHeight / dest.mHeight;
        const uint8_t* sourceRow = picture.mPixels + sourceY * picture.mPitch;
        uint8_t* row = reinterpret_cast<uint8_t*>(record->mPixels.data()) + static_cast<size_t>(y) * clientPitch;
        if (sameSize) {
            if (x1 > x0) {
                std::memcpy(row + x0 * 4, sourceRow + (x0 - dest.mX) * 4, static_cast<size_t>(x1 - x0) * 4);
            }
            continue;
        }
        for (int64_t x = x0; x < x1; ++x) {
            int64_t sourceX = (x - dest.mX) * picture.mWidth / dest.mWidth;
            std::memcpy(row + x * 4, sourceRow + sourceX * 4, 4);
        }
    }
    return true;
}

bool LastPresented(WindowId window, std::string& pixels, int& width, int& height) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr || record->mPixels.empty()) return false;
    pixels = record->mPixels;
    width = record->mWidth;
    height = record->mHeight;
    return true;
}

void PumpEvents() {}

// Headless, the pointer rests at the desktop's top-left corner; replayed input moves the
// game's own pointer state, not this one.
void GetCursorPosition(int& x, int& y) {
    x = 0;
    y = 0;
}

const VideoBackend kHeadless = {
    Init,         Shutdown,      GetDesktop,    CreateWindow, DestroyWindow, WindowExists,  ShowWindow, WindowVisible,
    SetWindowTitle, GetWindowTitle, AdoptNativeWindow, RaiseWindow, GetClientSize, Present,      LastPresented, PumpEvents,
    GetCursorPosition,
};

}  // namespace

const VideoBackend& HeadlessVideoBackend() { return kHeadless; }

}  // namespace video
