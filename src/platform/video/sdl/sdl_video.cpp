#include "platform/video/sdl/sdl_video.h"

#include <SDL.h>

#include <cstring>

#include "platform/video/sdl/sdl_event.h"
#include "platform/video/state.h"

namespace video {
namespace {

SDL_Window* Find(WindowId window) {
    if (window < 0 || static_cast<size_t>(window) >= g_SdlWindows.size()) return nullptr;
    return g_SdlWindows[static_cast<size_t>(window)];
}

WindowId LookUp(uint32_t sdlWindowId) {
    SDL_Window* sdl = SDL_GetWindowFromID(sdlWindowId);
    for (size_t i = 0; sdl != nullptr && i < g_SdlWindows.size(); ++i) {
        if (g_SdlWindows[i] == sdl) return static_cast<WindowId>(i);
    }
    return -1;
}

bool Init(const DriverOptions&) {
    // The engine answers the close button itself (it may ask first), so closing the last
    // window must not turn into a quit request of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    g_SdlWindows.clear();
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void Shutdown() {
    for (SDL_Window* window : g_SdlWindows) {
        if (window != nullptr) SDL_DestroyWindow(window);
    }
    g_SdlWindows.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DesktopInfo GetDesktop() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return DesktopInfo{};
    int bits = SDL_BYTESPERPIXEL(mode.format) * 8;
    return DesktopInfo{mode.w, mode.h, bits > 0 ? bits : 32, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
}

WindowId CreateWindow(const WindowDesc& desc, const std::string& titleUtf8) {
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (desc.mResizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!desc.mFramed) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* window = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          desc.mWidth, desc.mHeight, flags);
    if (window == nullptr) return -1;
    g_SdlWindows.push_back(window);
    return static_cast<WindowId>(g_SdlWindows.size() - 1);
}

void DestroyWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) {
        SDL_DestroyWindow(sdl);
        g_SdlWindows[static_cast<size_t>(window)] = nullptr;
    }
}

bool WindowExists(WindowId window) { return Find(window) != nullptr; }

void ShowWindow(WindowId window, bool visible) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    if (visible) {
        SDL_ShowWindow(sdl);
    } else {
        SDL_HideWindow(sdl);
    }
}

bool WindowVisible(WindowId window) {
    SDL_Window* sdl = Find(window);
    return sdl != nullptr && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN) != 0;
}

void SetWindowTitle(WindowId window, const std::string& titleUtf8) {
    if (SDL_Window* sdl = Find(window)) SDL_SetWindowTitle(sdl, titleUtf8.c_str());
}

std::string GetWindowTitle(WindowId window) {
    SDL_Window* sdl = Find(window);
    return sdl != nullptr ? SDL_GetWindowTitle(sdl) : std::string();
}

// An X11 window id: SDL draws into a window it did not create (the screen-saver preview).
WindowId AdoptNativeWindow(uint64_t nativeId) {
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<uintptr_t>(nativeId)));
    if (window == nullptr) return -1;
    g_SdlWindows.push_back(window);
    return static_cast<WindowId>(g_SdlWindows.size() - 1);
}

void RaiseWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) {
        SDL_RestoreWindow(sdl);
        SDL_RaiseWindow(sdl);
    }
}

void GetClientSize(WindowId window, int& width, int& height) {
    width = height = 0;
    if (SDL_Window* sdl = Find(window)) SDL_GetWindowSize(sdl, &width, &height);
}

bool Present(WindowId window, const Picture& picture, Rect dest) {
    SDL_Window* sdl = Find(window);
    SDL_Surface* target = sdl != nullptr ? SDL_GetWindowSurface(sdl) : nullptr;
    if (target == nullptr) return false;
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.mPixels), picture.mWidth,
                                                             picture.mHeight, 32, picture.mPitch, SDL_PIXELFORMAT_BGRA32);
    if (source == nullptr) return false;
    // The picture is opaque on screen: its alpha bytes are layer data, not window transparency.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect to{dest.mX, dest.mY, dest.mWidth, dest.mHeight};
    bool sameSize = dest.mWidth == picture.mWidth && dest.mHeight == picture.mHeight;
    int copied = sameSize ? SDL_BlitSurface(source, nullptr, target, &to) : SDL_BlitScaled(source, nullptr, target, &to);
    SDL_FreeSurface(source);
    return copied == 0 && SDL_UpdateWindowSurface(sdl) == 0;
}

// Reads the window surface back as BGRA, so a test sees what reached the window.
bool LastPresented(WindowId window, std::string& pixels, int& width, int& height) {
    SDL_Window* sdl = Find(window);
    SDL_Surface* surface = sdl != nullptr ? SDL_GetWindowSurface(sdl) : nullptr;
    if (surface == nullptr) return false;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGRA32, 0);
    if (copy == nullptr) return false;
    width = copy->w;
    height = copy->h;
    size_t rowBytes = static_cast<size_t>(copy->w) * 4;
    pixels.resize(rowBytes * static_cast<size_t>(copy->h));
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(copy->pixels) + static_cast<size_t>(y) * static_cast<size_t>(copy->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(copy);
    SDL_FreeSurface(copy);
    return true;
}

void GetCursorPosition(int& x, int& y) { SDL_GetGlobalMouseState(&x, &y); }

void PumpEvents() {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl) != 0) {
        Event event;
        bool wanted = TranslateSdlEvent(sdl, LookUp, event);
        if (sdl.type == SDL_DROPFILE || sdl.type == SDL_DROPTEXT) SDL_free(sdl.drop.file);
        if (wanted) PushEvent(event);
    }
}

const VideoBackend kSdl = {
    Init,         Shutdown,      GetDesktop,    CreateWindow, DestroyWindow, WindowExists,  ShowWindow, WindowVisible,
    SetWindowTitle, GetWindowTitle, AdoptNativeWindow, RaiseWindow, GetClientSize, Present,      LastPresented, PumpEvents,
    GetCursorPosition,
};

}  // namespace

const VideoBackend& SdlVideoBackend() { return kSdl; }

}  // namespace video
