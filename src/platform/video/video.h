#pragma once
// Windows on the desktop (SDL2) or in memory (headless). The engine gives Shift-JIS titles;
// this layer shows them as UTF-8. Pixels are 32-bit B, G, R, A rows, top row first.

#include <cstdint>
#include <string>
#include <string_view>

namespace video {

struct DriverOptions {
    bool mHeadless = false;
    int mDesktopWidth = 1920;  // the headless desktop
    int mDesktopHeight = 1080;
};

bool Init(const DriverOptions& options);
void Shutdown();
bool Headless();

struct DesktopInfo {
    int mWidth = 0, mHeight = 0, mBits = 32, mRefresh = 60;
};
DesktopInfo GetDesktop();

struct Rect {
    int mX = 0, mY = 0, mWidth = 0, mHeight = 0;
};

// A window handle; -1 is no window.
using WindowId = int;

struct WindowDesc {
    std::string mTitle;  // Shift-JIS
    std::string mClassName;
    int mWidth = 640, mHeight = 480;  // client size
    bool mResizable = true;
    bool mFramed = true;
};

WindowId CreateWindow(const WindowDesc& desc);
void DestroyWindow(WindowId window);
bool WindowExists(WindowId window);
void ShowWindow(WindowId window, bool visible);
bool WindowVisible(WindowId window);
void SetWindowTitle(WindowId window, std::string_view titleSjis);
// The title as the desktop shows it (UTF-8).
std::string GetWindowTitle(WindowId window);
// Takes a window of another program (an X11 window id) as a drawing target, for the
// screen-saver preview; -1 when the video driver cannot draw into foreign windows.
WindowId AdoptNativeWindow(uint64_t nativeId);
// Draws a whole BMP file unscaled at the window's top-left corner.
bool ShowBitmapFile(WindowId window, const std::string& bmpFile);
// Restores a minimised window and brings it to the front.
void RaiseWindow(WindowId window);
void GetClientSize(WindowId window, int& width, int& height);

// Copies `src` (a width x height picture) into the client area at `dest`, scaling 1:1 when the
// sizes agree, and shows the result.
bool Present(WindowId window, const uint8_t* bgra, int width, int height, int pitchBytes, Rect dest);
// The headless backend keeps the last presented client picture (BGRA, pitch = width * 4).
bool LastPresented(WindowId window, std::string& pixels, int& width, int& height);

// Events translated from the desktop, in the order they happened.
enum class EventKind : uint8_t {
    None,
    Quit,          // the desktop asks the program to end
    CloseRequest,  // the window's close button
    Activated,
    Deactivated,
    Resized,       // mX, mY: new client size
    Moved,
    Minimized,
    Maximized,
    Restored,
    KeyDown,       // mCode: SDL scancode
    KeyUp,
    MouseMove,     // mX, mY: client coordinates
    MouseDown,     // mCode: 1 left, 2 middle, 3 right, 4 x1, 5 x2
    MouseUp,
    MouseWheel,    // mY: notches, positive away from the user
    DropFile,      // mText: UTF-8 path
    TextInput,     // mText: UTF-8
    Exposed,
};

struct Event {
    EventKind mKind = EventKind::None;
    WindowId mWindow = -1;
    int mCode = 0;
    int mX = 0, mY = 0;
    uint32_t mModifiers = 0;
    std::string mText;
};

// The pointer's position in desktop coordinates.
void GetCursorPosition(int& x, int& y);

// Takes the next waiting event; false when none waits. Never blocks.
bool PollEvent(Event& event);
// Queues an event as if the desktop had sent it (replayed journals, the headless backend).
void PushEvent(const Event& event);

}  // namespace video
