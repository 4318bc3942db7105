#include "platform/video/sdl/sdl_video.h"

#include <SDL.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <algorithm>
#include <optional>
#include <string>

#include "platform/os/environment.h"
#include "platform/video/sdl/sdl_event.h"
#include "platform/video/sdl/sdl_joystick.h"
#include "platform/video/sdl/sdl_x11.h"
#include "platform/video/state.h"

namespace video {
namespace {

// Gives null for a negative id, an id past the end and a destroyed window alike, so callers need
// just one check.
SDL_Window* Find(WindowId window) {
    if (window < 0 || static_cast<size_t>(window) >= g_SdlWindows.size()) return nullptr;
    return g_SdlWindows[static_cast<size_t>(window)];
}

WindowBand* BandOf(WindowId window) {
    if (window < 0 || static_cast<size_t>(window) >= g_SdlBands.size()) return nullptr;
    WindowBand& band = g_SdlBands[static_cast<size_t>(window)];
    return band.mHeight > 0 ? &band : nullptr;
}

// The rows a band above the client takes (an overlay band takes none).
int BandAbove(WindowId window) {
    const WindowBand* band = BandOf(window);
    return band != nullptr && !band->mOverlay ? band->mHeight : 0;
}

bool FullScreenOrMaximized(SDL_Window* sdl) {
    return (SDL_GetWindowFlags(sdl) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0;
}

// Draws a shown band into the window surface; the caller shows the surface.
void PaintBand(WindowId window, SDL_Window* sdl) {
    const WindowBand* band = BandOf(window);
    if (band == nullptr || (band->mOverlay && !band->mShown)) return;
    SDL_Surface* target = SDL_GetWindowSurface(sdl);
    if (target == nullptr) return;
    int width = band->mOverlay && band->mWidth > 0 ? std::min(band->mWidth, target->w) : target->w;
    int height = std::min(band->mHeight, target->h);
    if (width <= 0 || height <= 0) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    band->mPaint(window, pixels.data(), width, height, width * 4);
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_BGRA32);
    if (source == nullptr) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
}

SdlClientLimits& LimitsOf(WindowId window) { return g_SdlClientLimits[static_cast<size_t>(window)]; }

// The limits the engine gives are the client's; the desktop's are the window's.
void ApplyLimits(WindowId window, SDL_Window* sdl) {
    const SdlClientLimits& limits = LimitsOf(window);
    int above = BandAbove(window);
    SDL_SetWindowMinimumSize(sdl, limits.mMinWidth > 0 ? limits.mMinWidth : 1,
                             (limits.mMinHeight > 0 ? limits.mMinHeight : 1) + above);
    X11SetClientAspect(sdl, limits.mAspectWidth, limits.mAspectHeight, above);
}

// Wayland gives programs no window shapes and no stacking below other windows; the first
// request for either says so once, and the window stays as it is.
void TellDesktopLimit() {
    if (g_SdlLimitTold) return;
    g_SdlLimitTold = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::fprintf(stderr,
                 "kavori: the %s desktop cannot shape windows or put them below other windows; the game's "
                 "window stays rectangular and where it is in the stack\n",
                 driver != nullptr ? driver : "current");
}

// SDL writes a window's size hints afresh whenever it shows, moves or sizes it; the limits
// are given again after each of those.
void RestoreSizeHints(WindowId window) {
    if (SDL_Window* sdl = Find(window)) ApplyLimits(window, sdl);
}

// The reverse of Find, handed to TranslateSdlEvent as its window lookup.
WindowId LookUp(uint32_t sdlWindowId) {
    SDL_Window* sdl = SDL_GetWindowFromID(sdlWindowId);
    // The null test matters: destroyed windows leave null entries, so an unknown SDL window would
    // otherwise match the first of them.
    for (size_t i = 0; sdl != nullptr && i < g_SdlWindows.size(); ++i) {
        if (g_SdlWindows[i] == sdl) return static_cast<WindowId>(i);
    }
    return -1;
}

bool Init(const DriverOptions&) {
    // The engine answers the close button itself (it may ask first), so closing the last
    // window must not turn into a quit request of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A full-screen game that loses the focus stays full screen, as it does on Windows.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM are the engine's own (os::InstallQuitSignals), with SIGHUP.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    g_SdlWindows.clear();
    g_SdlDragTests.clear();
    g_SdlBands.clear();
    g_SdlClientLimits.clear();
    g_SdlLimitTold = false;
    g_SdlPointerX = g_SdlPointerY = -1;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // The engine presents from the CPU. On X11 the window surface is then a plain X image;
    // SDL's accelerated surface would load an OpenGL driver for it and make each window anew
    // as an OpenGL window on its first picture, losing what was set on it before. Wayland has
    // only the accelerated surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Without joysticks the game still runs; their slots just stay released.
    InitJoysticks();
    return true;
}

void Shutdown() {
    ShutdownJoysticks();
    if (g_SdlCursor != nullptr) SDL_FreeCursor(g_SdlCursor);
    g_SdlCursor = nullptr;
    for (SDL_Window* window : g_SdlWindows) {
        if (window != nullptr) SDL_DestroyWindow(window);
    }
    g_SdlWindows.clear();
    g_SdlDragTests.clear();
    g_SdlBands.clear();
    g_SdlClientLimits.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL counts a 32-bit format with unused alpha as 24 bits; the engine, like Windows, as 32.
int BitsOf(uint32_t format) {
    // Counts whole bytes: a format with 24 used bits stored in 4 bytes gives 32, and a 2-byte
    // format gives 16. An unknown format has 0 bytes and is taken as 32.
    int bits = SDL_BYTESPERPIXEL(format) * 8;
    return bits > 0 ? bits : 32;
}

// Describes display 0, the one SDL lists first. An unreported refresh rate (0) becomes 60.
DesktopInfo GetDesktop() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return DesktopInfo{};
    return DesktopInfo{mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate > 0 ? mode.refresh_rate : 60};
}

WindowId CreateWindow(const WindowDesc& desc, const std::string& titleUtf8) {
    uint32_t flags = SDL_WINDOW_HIDDEN;
    if (desc.mResizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!desc.mFramed) flags |= SDL_WINDOW_BORDERLESS;
    int x = desc.mPlaced ? desc.mX : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = desc.mPlaced ? desc.mY : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* window = SDL_CreateWindow(titleUtf8.c_str(), x, y, desc.mWidth, desc.mHeight, flags);
    if (window == nullptr) return -1;
    g_SdlWindows.push_back(window);
    g_SdlDragTests.push_back(nullptr);
    g_SdlBands.emplace_back();
    g_SdlClientLimits.emplace_back();
    return static_cast<WindowId>(g_SdlWindows.size() - 1);
}

void DestroyWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) {
        SDL_DestroyWindow(sdl);
        // The entry is nulled, not erased, because erasing would shift the ids of all later
        // windows.
        g_SdlWindows[static_cast<size_t>(window)] = nullptr;
    }
}

// A window of another program is there until its owner destroys it, which SDL is not told.
bool WindowExists(WindowId window) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return false;
    return (SDL_GetWindowFlags(sdl) & SDL_WINDOW_FOREIGN) == 0 || !X11WindowGone(sdl);
}

void ShowWindow(WindowId window, bool visible) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    if (visible) {
        SDL_ShowWindow(sdl);
        RestoreSizeHints(window);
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
    g_SdlDragTests.push_back(nullptr);
    g_SdlBands.emplace_back();
    g_SdlClientLimits.emplace_back();
    return static_cast<WindowId>(g_SdlWindows.size() - 1);
}

// A minimised window is restored; a maximised one stays maximised.
void RaiseWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) {
        // Restoring is limited to minimised windows, since SDL_RestoreWindow would also undo a
        // maximised state.
        if ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(sdl);
        SDL_ShowWindow(sdl);
        SDL_RaiseWindow(sdl);
    }
}

void GetClientSize(WindowId window, int& width, int& height) {
    width = height = 0;
    if (SDL_Window* sdl = Find(window)) {
        SDL_GetWindowSize(sdl, &width, &height);
        height = std::max(0, height - BandAbove(window));
    }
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
    SDL_Rect to{dest.mX, dest.mY + BandAbove(window), dest.mWidth, dest.mHeight};
    bool sameSize = dest.mWidth == picture.mWidth && dest.mHeight == picture.mHeight;
    int copied = sameSize ? SDL_BlitSurface(source, nullptr, target, &to) : SDL_BlitScaled(source, nullptr, target, &to);
    SDL_FreeSurface(source);
    // The picture may reach into the rows of a band above it, and covers an overlay band.
    PaintBand(window, sdl);
    return copied == 0 && SDL_UpdateWindowSurface(sdl) == 0;
}

// Reads the window surface back as BGRA, so a test sees what reached the window.
bool LastPresented(WindowId window, std::string& pixels, int& width, int& height) {
    SDL_Window* sdl = Find(window);
    SDL_Surface* surface = sdl != nullptr ? SDL_GetWindowSurface(sdl) : nullptr;
    if (surface == nullptr) return false;
    // The window surface has whatever format the display uses, so a converted copy is read
    // instead. The outputs are written only once that copy exists.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGRA32, 0);
    if (copy == nullptr) return false;
    width = copy->w;
    height = copy->h;
    size_t rowBytes = static_cast<size_t>(copy->w) * 4;
    pixels.resize(rowBytes * static_cast<size_t>(copy->h));
    SDL_LockSurface(copy);
    // Copied row by row because a surface's pitch may be larger than its visible row. The result
    // is packed: a picture 3 pixels wide takes 12 bytes a row.
    for (int y = 0; y < copy->h; ++y) {
        std::memcpy(pixels.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(copy->pixels) + static_cast<size_t>(y) * static_cast<size_t>(copy->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(copy);
    SDL_FreeSurface(copy);
    return true;
}

void GetCursorPosition(int& x, int& y) {
    SDL_Window* any = nullptr;
    for (SDL_Window* window : g_SdlWindows) any = any != nullptr ? any : window;
    if (!X11PointerPosition(any, x, y)) SDL_GetGlobalMouseState(&x, &y);
}

// The pointer relative to a window's client area.
void PointerInWindow(WindowId window, SDL_Window* sdl, int& x, int& y) {
    int px = 0, py = 0, wx = 0, wy = 0;
    GetCursorPosition(px, py);
    SDL_GetWindowPosition(sdl, &wx, &wy);
    x = px - wx;
    y = py - wy - BandAbove(window);
}

// While the pointer is over none of our windows SDL reports no moves; the engine still follows
// it (a button pressed far outside the game must not count), so each pump that finds it moved
// tells every shown window where it is.
void FollowPointerOutside() {
    if (SDL_GetMouseFocus() != nullptr) {
        g_SdlPointerX = g_SdlPointerY = -1;
        return;
    }
    int px = 0, py = 0;
    GetCursorPosition(px, py);
    if (px == g_SdlPointerX && py == g_SdlPointerY) return;
    g_SdlPointerX = px;
    g_SdlPointerY = py;
    for (size_t i = 0; i < g_SdlWindows.size(); ++i) {
        SDL_Window* sdl = g_SdlWindows[i];
        if (sdl == nullptr || (SDL_GetWindowFlags(sdl) & SDL_WINDOW_SHOWN) == 0) continue;
        Event event;
        event.mKind = EventKind::PointerOutside;
        event.mWindow = static_cast<WindowId>(i);
        PointerInWindow(static_cast<WindowId>(i), sdl, event.mX, event.mY);
        PushEvent(event);
    }
}

// False when the path cannot be read. stat follows links, so a link to a folder counts as a
// folder.
bool IsFolder(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void RepaintWindowBand(WindowId window);

bool PointerEvent(EventKind kind) {
    return kind == EventKind::MouseMove || kind == EventKind::MouseDown || kind == EventKind::MouseUp;
}

// A band sees the pointer events of its window first (in the window's own coordinates, so
// the band's rows start at 0) and the keys pressed with Alt; the client sees what the band
// leaves, in its own coordinates. True when the band took the event.
bool OfferToBand(Event& event) {
    WindowBand* band = BandOf(event.mWindow);
    if (band == nullptr) return false;
    bool answers = band->mEvent != nullptr && (!band->mOverlay || band->mShown);
    bool altKey = event.mKind == EventKind::KeyDown && (event.mModifiers & kModAlt) != 0;
    if (answers && (altKey || PointerEvent(event.mKind)) && band->mEvent(event.mWindow, event)) return true;
    int above = BandAbove(event.mWindow);
    if (PointerEvent(event.mKind)) event.mY -= above;
    if (event.mKind == EventKind::Resized) event.mY = std::max(0, event.mY - above);
    return false;
}

void PumpEvents() {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl) != 0) {
        Event event;
        bool wanted = TranslateSdlEvent(sdl, LookUp, event) || TranslateJoystickEvent(sdl, event);
        if (sdl.type == SDL_DROPFILE || sdl.type == SDL_DROPTEXT) SDL_free(sdl.drop.file);
        if (!wanted) continue;
        if (event.mKind == EventKind::DropFile) event.mCode = IsFolder(event.mText) ? 1 : 0;
        if (event.mKind == EventKind::PointerOutside) {
            if (SDL_Window* window = Find(event.mWindow)) PointerInWindow(event.mWindow, window, event.mX, event.mY);
        } else if (OfferToBand(event)) {
            continue;
        }
        if (event.mKind == EventKind::Exposed) RepaintWindowBand(event.mWindow);
        PushEvent(event);
    }
    FollowPointerOutside();
}

void SetClientSize(WindowId window, int width, int height) {
    if (SDL_Window* sdl = Find(window)) SDL_SetWindowSize(sdl, width, height + BandAbove(window));
    RestoreSizeHints(window);
}

void GetWindowPosition(WindowId window, int& x, int& y) {
    x = y = 0;
    if (SDL_Window* sdl = Find(window)) {
        SDL_GetWindowPosition(sdl, &x, &y);
        y += BandAbove(window);
    }
}

void SetWindowPosition(WindowId window, int x, int y) {
    if (SDL_Window* sdl = Find(window)) SDL_SetWindowPosition(sdl, x, y - BandAbove(window));
    RestoreSizeHints(window);
}

void SetMinimumClientSize(WindowId window, int width, int height) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    LimitsOf(window).mMinWidth = width;
    LimitsOf(window).mMinHeight = height;
    ApplyLimits(window, sdl);
}

void SetClientAspect(WindowId window, int width, int height) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    LimitsOf(window).mAspectWidth = width;
    LimitsOf(window).mAspectHeight = height;
    ApplyLimits(window, sdl);
}

// A band above the client grows (or shrinks) the window by its height, so the client keeps
// its size; a full-screen or maximised window keeps its size instead.
void SetWindowBand(WindowId window, const WindowBand& band) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    int before = BandAbove(window);
    g_SdlBands[static_cast<size_t>(window)] = band;
    int after = BandAbove(window);
    if (before != after) {
        ApplyLimits(window, sdl);
        if (!FullScreenOrMaximized(sdl)) {
            int width = 0, height = 0, x = 0, y = 0;
            SDL_GetWindowSize(sdl, &width, &height);
            SDL_GetWindowPosition(sdl, &x, &y);
            SDL_SetWindowSize(sdl, width, height - before + after);
            SDL_SetWindowPosition(sdl, x, y + before - after);
        }
    }
    RepaintWindowBand(window);
}

void RepaintWindowBand(WindowId window) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr || BandOf(window) == nullptr) return;
    PaintBand(window, sdl);
    SDL_UpdateWindowSurface(sdl);
}

void SetWindowFrame(WindowId window, bool framed, bool resizable) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    SDL_SetWindowBordered(sdl, framed ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(sdl, resizable ? SDL_TRUE : SDL_FALSE);
    RestoreSizeHints(window);
}

void MinimizeWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) SDL_MinimizeWindow(sdl);
}

void MaximizeWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) SDL_MaximizeWindow(sdl);
}

void RestoreWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) SDL_RestoreWindow(sdl);
    RestoreSizeHints(window);
}

WindowState GetWindowState(WindowId window) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return WindowState{};
    uint32_t flags = SDL_GetWindowFlags(sdl);
    // The order is minimised, then maximised, matching the fields of WindowState.
    return WindowState{(flags & SDL_WINDOW_MINIMIZED) != 0, (flags & SDL_WINDOW_MAXIMIZED) != 0};
}

void FocusWindow(WindowId window) {
    if (SDL_Window* sdl = Find(window)) {
        // Restores and shows the window first, so the focus goes to one that is on screen.
        RaiseWindow(window);
        SDL_SetWindowInputFocus(sdl);
    }
}

void SetWindowOpacity(WindowId window, float opacity) {
    if (SDL_Window* sdl = Find(window)) SDL_SetWindowOpacity(sdl, opacity);
}

void SetWindowOrder(WindowId window, WindowOrder order, WindowId other) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    SDL_SetWindowAlwaysOnTop(sdl, order == WindowOrder::Topmost ? SDL_TRUE : SDL_FALSE);
    switch (order) {
        case WindowOrder::Top:
        case WindowOrder::Topmost: SDL_RaiseWindow(sdl); break;
        case WindowOrder::Bottom:
            if (!X11LowerWindow(sdl, nullptr)) TellDesktopLimit();
            break;
        case WindowOrder::BehindOf:
            if (!X11LowerWindow(sdl, Find(other))) TellDesktopLimit();
            break;
    }
}

void FlashWindow(WindowId window, int count) {
    // The count only chooses between starting and stopping: 1 and 5 both flash until the window
    // gets the focus, 0 or less cancels.
    if (SDL_Window* sdl = Find(window)) SDL_FlashWindow(sdl, count > 0 ? SDL_FLASH_UNTIL_FOCUSED : SDL_FLASH_CANCEL);
}

// A desktop that cannot shape windows (Wayland, an X server without the shape extension) leaves
// the shape out, says so once, and keeps the window rectangular; only a window that is not
// there fails.
bool SetWindowShape(WindowId window, const Picture* picture) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return false;
    if (!X11SetWindowShape(sdl, picture)) TellDesktopLimit();
    return true;
}

// SDL calls this to ask whether a point of the window acts as a title bar. The window id travels
// in the data pointer, and the drag test stored for it decides.
SDL_HitTestResult HitTest(SDL_Window* sdl, const SDL_Point* point, void* data) {
    auto window = static_cast<WindowId>(reinterpret_cast<intptr_t>(data));
    DragTest test = window >= 0 && static_cast<size_t>(window) < g_SdlDragTests.size()
                        ? g_SdlDragTests[static_cast<size_t>(window)]
                        : nullptr;
    // The id must still belong to the window that asks; without a test every point is normal.
    if (test == nullptr || Find(window) != sdl) return SDL_HITTEST_NORMAL;
    return test(window, point->x, point->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

void SetDragTest(WindowId window, DragTest test) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return;
    g_SdlDragTests[static_cast<size_t>(window)] = test;
    // A null test removes the callback, so SDL stops asking.
    SDL_SetWindowHitTest(sdl, test != nullptr ? HitTest : nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(window)));
}

int MonitorCount() {
    int count = SDL_GetNumVideoDisplays();
    return count > 0 ? count : 0;
}

// The desktop's scale factor: GDK_SCALE when the session sets it, else the monitor's dots
// per inch against the usual 96, in quarter steps and never below 1.
float DisplayScale(int index) {
    if (std::optional<std::string> gdk = os::EnvironmentValue("GDK_SCALE")) {
        // GTK reads whole numbers only, but sessions set fractions too (1.5); both are taken.
        char* end = nullptr;
        double scale = std::strtod(gdk->c_str(), &end);
        if (end != gdk->c_str() && *end == '\0' && scale >= 1.0 && scale <= 8.0) return static_cast<float>(scale);
    }
    float hdpi = 0.0f;
    if (SDL_GetDisplayDPI(index, nullptr, &hdpi, nullptr) != 0 || hdpi <= 0.0f) return 1.0f;
    float scale = std::round(hdpi / 96.0f * 4.0f) / 4.0f;
    return scale > 1.0f ? scale : 1.0f;
}

// False, with info untouched, when the index names no monitor. The other queries have fallbacks:
// the full bounds serve as work area and 32 as the bit depth.
bool GetMonitor(int index, MonitorInfo& info) {
    SDL_Rect bounds{}, usable{};
    if (SDL_GetDisplayBounds(index, &bounds) != 0) return false;
    if (SDL_GetDisplayUsableBounds(index, &usable) != 0) usable = bounds;
    info.mBounds = Rect{bounds.x, bounds.y, bounds.w, bounds.h};
    info.mWorkArea = Rect{usable.x, usable.y, usable.w, usable.h};
    info.mScale = DisplayScale(index);
    SDL_DisplayMode mode{};
    info.mBits = SDL_GetDesktopDisplayMode(index, &mode) == 0 ? BitsOf(mode.format) : 32;
    return true;
}

int MonitorOfWindow(WindowId window) {
    SDL_Window* sdl = Find(window);
    int index = sdl != nullptr ? SDL_GetWindowDisplayIndex(sdl) : 0;
    // An unknown window and a failed query both count as monitor 0.
    return index >= 0 ? index : 0;
}

std::vector<DisplayMode> GetDisplayModes(int monitor) {
    std::vector<DisplayMode> modes;
    int count = SDL_GetNumDisplayModes(monitor);
    // SDL reports an error as a negative count, so the loop is skipped and the list stays empty. A
    // mode that cannot be read is left out.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(monitor, i, &mode) != 0) continue;
        modes.push_back(DisplayMode{mode.w, mode.h, BitsOf(mode.format), mode.refresh_rate});
    }
    return modes;
}

bool SetFullScreen(WindowId window, FullScreenKind kind, const DisplayMode& mode) {
    SDL_Window* sdl = Find(window);
    if (sdl == nullptr) return false;
    if (kind == FullScreenKind::None) {
        bool left = SDL_SetWindowFullscreen(sdl, 0) == 0;
        RestoreSizeHints(window);
        // On X11 the window comes back from full screen without the keyboard, which stayed
        // with it on Windows.
        SDL_RaiseWindow(sdl);
        return left;
    }
    if (kind == FullScreenKind::Desktop) return SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    int monitor = MonitorOfWindow(window);
    int count = SDL_GetNumDisplayModes(monitor);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode offered{};
        if (SDL_GetDisplayMode(monitor, i, &offered) != 0) continue;
        if (offered.w != mode.mWidth || offered.h != mode.mHeight || BitsOf(offered.format) != mode.mBits) continue;
        return SDL_SetWindowDisplayMode(sdl, &offered) == 0 && SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN) == 0;
    }
    return false;
}

void ShowCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// SDL_QUERY asks for the state without changing it.
bool CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

// Takes desktop coordinates, like those GetCursorPosition returns.
void WarpCursor(int x, int y) { SDL_WarpMouseGlobal(x, y); }

// SDL has no vertical arrow and no help cursor: the double vertical arrow and the plain arrow
// stand for them.
SDL_SystemCursor SystemCursorOf(CursorShape shape) {
    switch (shape) {
        case CursorShape::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
        case CursorShape::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
        case CursorShape::Wait: return SDL_SYSTEM_CURSOR_WAIT;
        case CursorShape::Cross: return SDL_SYSTEM_CURSOR_CROSSHAIR;
        case CursorShape::UpArrow: return SDL_SYSTEM_CURSOR_SIZENS;
        case CursorShape::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
        case CursorShape::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
        case CursorShape::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
        case CursorShape::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
        case CursorShape::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
        case CursorShape::No: return SDL_SYSTEM_CURSOR_NO;
        case CursorShape::Hand: return SDL_SYSTEM_CURSOR_HAND;
        case CursorShape::AppStarting: return SDL_SYSTEM_CURSOR_WAITARROW;
        case CursorShape::Help: return SDL_SYSTEM_CURSOR_ARROW;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

void UseCursor(SDL_Cursor* cursor) {
    SDL_SetCursor(cursor);
    if (g_SdlCursor != nullptr) SDL_FreeCursor(g_SdlCursor);
    g_SdlCursor = cursor;
}

void SetCursorShape(CursorShape shape) {
    if (SDL_Cursor* cursor = SDL_CreateSystemCursor(SystemCursorOf(shape))) UseCursor(cursor);
}

CursorImageResult SetCursorImage(const Picture& picture, int hotX, int hotY) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.mPixels), picture.mWidth,
                                                              picture.mHeight, 32, picture.mPitch, SDL_PIXELFORMAT_BGRA32);
    if (surface == nullptr) return CursorImageResult::NoImage;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (cursor == nullptr) return CursorImageResult::NoCursor;
    UseCursor(cursor);
    return CursorImageResult::Done;
}

void AllowScreenSaver(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

const VideoBackend kSdl = {
    .mInit = Init,
    .mShutdown = Shutdown,
    .mGetDesktop = GetDesktop,
    .mCreateWindow = CreateWindow,
    .mDestroyWindow = DestroyWindow,
    .mWindowExists = WindowExists,
    .mShowWindow = ShowWindow,
    .mWindowVisible = WindowVisible,
    .mSetWindowTitle = SetWindowTitle,
    .mGetWindowTitle = GetWindowTitle,
    .mAdoptNativeWindow = AdoptNativeWindow,
    .mRaiseWindow = RaiseWindow,
    .mGetClientSize = GetClientSize,
    .mPresent = Present,
    .mLastPresented = LastPresented,
    .mPumpEvents = PumpEvents,
    .mGetCursorPosition = GetCursorPosition,
    .mSetClientSize = SetClientSize,
    .mGetWindowPosition = GetWindowPosition,
    .mSetWindowPosition = SetWindowPosition,
    .mSetMinimumClientSize = SetMinimumClientSize,
    .mSetWindowFrame = SetWindowFrame,
    .mMinimizeWindow = MinimizeWindow,
    .mMaximizeWindow = MaximizeWindow,
    .mRestoreWindow = RestoreWindow,
    .mGetWindowState = GetWindowState,
    .mFocusWindow = FocusWindow,
    .mSetWindowOpacity = SetWindowOpacity,
    .mSetWindowOrder = SetWindowOrder,
    .mFlashWindow = FlashWindow,
    .mSetWindowShape = SetWindowShape,
    .mSetDragTest = SetDragTest,
    .mMonitorCount = MonitorCount,
    .mGetMonitor = GetMonitor,
    .mMonitorOfWindow = MonitorOfWindow,
    .mGetDisplayModes = GetDisplayModes,
    .mSetFullScreen = SetFullScreen,
    .mShowCursor = ShowCursor,
    .mCursorShown = CursorShown,
    .mWarpCursor = WarpCursor,
    .mAllowScreenSaver = AllowScreenSaver,
    .mSetClientAspect = SetClientAspect,
    .mSetWindowBand = SetWindowBand,
    .mSetCursorShape = SetCursorShape,
    .mSetCursorImage = SetCursorImage,
    .mRepaintWindowBand = RepaintWindowBand,
};

}  // namespace

const VideoBackend& SdlVideoBackend() { return kSdl; }

SDL_Window* SdlWindowOf(WindowId window) { return Find(window); }

void MarkDialogWindow(SDL_Window* window) { X11MarkDialog(window); }

}  // namespace video
