#pragma once
// Windows on the desktop (SDL2) or in memory (headless). The engine gives Shift-JIS titles;
// this layer shows them as UTF-8. Pixels are 32-bit B, G, R, A rows, top row first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace video {

struct Event;

struct DisplayMode {
    int mWidth = 0, mHeight = 0, mBits = 32, mRefresh = 60;
};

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
    // Where the client area's top-left corner goes on the desktop; centred when not given.
    bool mPlaced = false;
    int mX = 0, mY = 0;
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
// Restores a minimised window and brings it to the front.
void RaiseWindow(WindowId window);
void GetClientSize(WindowId window, int& width, int& height);
// Changes the client area's size, keeping its top-left corner.
void SetClientSize(WindowId window, int width, int height);
// The client area's top-left corner in desktop coordinates.
void GetWindowPosition(WindowId window, int& x, int& y);
void SetWindowPosition(WindowId window, int x, int y);
// The smallest client size the user may drag the window to (0 x 0: no limit).
void SetMinimumClientSize(WindowId window, int width, int height);
// The client shape the desktop keeps while the user drags the window's frame (width x height;
// 0 x 0: any), where the window manager honours such a hint (X11).
void SetClientAspect(WindowId window, int width, int height);
void SetWindowFrame(WindowId window, bool framed, bool resizable);
void MinimizeWindow(WindowId window);
void MaximizeWindow(WindowId window);
void RestoreWindow(WindowId window);
struct WindowState {
    bool mMinimized = false, mMaximized = false;
};
WindowState GetWindowState(WindowId window);
// Gives the window the keyboard focus and brings it to the front.
void FocusWindow(WindowId window);
// 0 (transparent) to 1 (opaque), where the desktop can blend windows.
void SetWindowOpacity(WindowId window, float opacity);
enum class WindowOrder : uint8_t { Top, Topmost, Bottom, BehindOf };
// Stacking: above the other windows, always on top, below them, or just behind `other`.
void SetWindowOrder(WindowId window, WindowOrder order, WindowId other);
// Draws the user's attention to the window `count` times (the taskbar entry flashes).
void FlashWindow(WindowId window, int count);
// Cuts the window to the pixels of a BGRA picture whose alpha is not 0; a null picture
// removes the shape. False when the window cannot take it (no such window, a picture that is
// not one); a desktop that cannot shape windows leaves the shape out and answers true.
bool SetWindowShape(WindowId window, const uint8_t* bgra, int width, int height, int pitchBytes);

// A band of a window above its client area (or, as an overlay, over the client's top rows),
// which the ui layer's menus draw and answer. The client area the engine sees excludes a band
// above it: sizes, positions, pictures and pointer events are the client's, and the window is
// taller by the band.
struct WindowBand {
    int mHeight = 0;        // 0: no band
    bool mOverlay = false;  // drawn over the client instead of above it
    bool mShown = true;     // an overlay band is drawn and answers only while shown
    int mWidth = 0;         // an overlay band's width from the left edge (0: the whole client)
    // Paints the band: BGRA pixels, top row first, width x mHeight.
    void (*mPaint)(WindowId window, uint8_t* bgra, int width, int height, int pitchBytes) = nullptr;
    // A pointer event inside the band (band coordinates), or a key pressed with Alt while the
    // window has the band; true when the band took it.
    bool (*mEvent)(WindowId window, const Event& event) = nullptr;
};
void SetWindowBand(WindowId window, const WindowBand& band);
// Paints the band again and shows it.
void RepaintWindowBand(WindowId window);

// A window drag test: true when the left button going down at client (x, y) should move the
// window as its caption would. The desktop asks it on the main thread.
using DragTest = bool (*)(WindowId window, int x, int y);
void SetDragTest(WindowId window, DragTest test);

// Monitors, their display modes, and full screen.
struct MonitorInfo {
    Rect mBounds;
    Rect mWorkArea;  // without panels and docks
    float mScale = 1.0f;  // the desktop's HiDPI scale factor for this monitor
    int mBits = 32;
};
int MonitorCount();
bool GetMonitor(int index, MonitorInfo& info);
// The monitor that holds the window's centre (0 when none does).
int MonitorOfWindow(WindowId window);
std::vector<DisplayMode> GetDisplayModes(int monitor);
enum class FullScreenKind : uint8_t { None, ModeChange, Desktop };
// ModeChange shows the window alone on its monitor in `mode`; Desktop covers the monitor at
// the desktop's own mode; None returns to a framed window. False when the desktop refused.
bool SetFullScreen(WindowId window, FullScreenKind kind, const DisplayMode& mode);

// Whether the desktop's screen saver may start while the program runs.
void AllowScreenSaver(bool allowed);

// The pointer.
void ShowCursor(bool visible);
bool CursorShown();
// Puts the pointer at desktop coordinates.
void WarpCursor(int x, int y);
// The pointer's shape in every window: one of the desktop's standard shapes, or a picture.
enum class CursorShape : uint8_t {
    Arrow, IBeam, Wait, Cross, UpArrow, SizeNWSE, SizeNESW, SizeWE, SizeNS, SizeAll, No, Hand, AppStarting, Help,
};
void SetCursorShape(CursorShape shape);
// A cursor from BGRA pixels (their alpha is the cursor's), top row first, with its hot spot
// (kept inside the picture). It replaces the previous picture cursor.
enum class CursorImageResult : uint8_t { Done, NoImage, NoCursor };
CursorImageResult SetCursorImage(const uint8_t* bgra, int width, int height, int pitchBytes, int hotX, int hotY);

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
    KeyDown,       // mCode: the Windows virtual-key number; mModifiers: kMod... bits
    KeyUp,
    MouseMove,     // mX, mY: client coordinates
    MouseDown,     // mCode: 1 left, 2 middle, 3 right, 4 x1, 5 x2
    MouseUp,
    MouseWheel,    // mY: notches, positive away from the user
    DropFile,      // mText: UTF-8 path; mCode 1 for a folder
    TextInput,     // mText: UTF-8
    Exposed,
    PointerOutside,   // the pointer left the window or moves outside it: mX, mY client coordinates
    DropBegin,        // a drop of files starts
    DropComplete,     // every file of the drop has arrived
    JoystickAdded,    // mCode: joystick slot 0..15
    JoystickRemoved,  // mCode: joystick slot
    JoystickAxis,     // mCode: slot; mX: 0 horizontal, 1 vertical; mY: 0..65535, centre 32767
    JoystickButtonDown,  // mCode: slot; mX: button 0..31
    JoystickButtonUp,
    MenuCommand,   // mCode: the id of the menu item chosen from the window's menu or a pop-up
    TrayNotify,    // the notification-area icon: mCode 1 activated, 2 its menu asked for at mX, mY
};
inline constexpr size_t kEventKindCount = static_cast<size_t>(EventKind::TrayNotify) + 1;

// What TrayNotify's mCode says.
inline constexpr int kTrayActivated = 1, kTrayMenuRequested = 2;

// Joysticks are numbered 0..15 in the order they were connected.
inline constexpr int kJoystickSlots = 16;

// Modifier bits of key events.
inline constexpr uint32_t kModShift = 1, kModCtrl = 2, kModAlt = 4;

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

// A source that stands in for the desktop's input (a replayed journal). While one is set, every
// event of the desktop (and every one pushed) is taken, so the desktop stays answered, and
// dropped; PollEvent gives the source's events instead. The source answers false when it has
// no event due.
using EventSource = bool (*)(Event& event);
void SetEventSource(EventSource source);

// A joystick axis as the engine reads it: 0..65535 with the centre at 32767, from SDL's
// -32768..32767 with the centre at 0.
int JoystickAxisValue(int sdlValue);

}  // namespace video
