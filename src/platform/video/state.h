#pragma once
// The video layer's process-wide state: the backend chosen by Init, the event queue, and each
// backend's window table. ResetVideoState() shuts the backend down and gives a test a clean
// start.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/video.h"
#include "platform/video/video_backend.h"

struct SDL_Window;
struct SDL_Cursor;
typedef struct _SDL_Joystick SDL_Joystick;
typedef struct _SDL_GameController SDL_GameController;

namespace video {

// A window of the headless backend: a record and the client picture last presented.
struct HeadlessWindow {
    bool mAlive = false;
    bool mVisible = false;
    std::string mTitleUtf8;
    std::string mClassName;
    int mWidth = 0, mHeight = 0;
    int mX = 0, mY = 0;  // the client area's top-left corner on the desktop
    std::string mPixels;  // BGRA, pitch = mWidth * 4; empty until the first Present
    bool mFramed = true, mResizable = true;
    int mMinWidth = 0, mMinHeight = 0;
    int mAspectWidth = 0, mAspectHeight = 0;
    bool mMinimized = false, mMaximized = false;
    FullScreenKind mFullScreen = FullScreenKind::None;
    Rect mRestoreRect;  // the client rectangle before maximising or full screen
    float mOpacity = 1.0f;
    WindowOrder mOrder = WindowOrder::Top;
    int mFlashCount = 0;
    int mShapeWidth = 0, mShapeHeight = 0;
    std::vector<uint8_t> mShape;  // 1 per pixel inside the shape; empty: no shape
    DragTest mDragTest = nullptr;
    WindowBand mBand;
};

// The headless desktop beyond its windows: the mode it shows and the pointer.
struct HeadlessDesktop {
    DisplayMode mMode;  // the monitor's current mode (changed by a full screen with a mode)
    bool mCursorShown = true;
    int mCursorX = 0, mCursorY = 0;
    CursorShape mCursorShape = CursorShape::Arrow;
    bool mCursorImage = false;  // a picture cursor is set, of this size and hot spot
    int mCursorImageWidth = 0, mCursorImageHeight = 0, mCursorHotX = 0, mCursorHotY = 0;
};

// What a test made the headless monitor offer (ConfigureHeadlessMonitor).
struct HeadlessMonitorSetting {
    std::vector<DisplayMode> mModes;
    float mScale = 1.0f;
    Rect mWorkArea{};  // empty: the monitor's bounds
};

extern const VideoBackend* g_VideoBackend;  // none before Init
extern bool g_VideoHeadless;
extern DriverOptions g_VideoOptions;

// Events wait in order; g_NextEvent is the first one not yet taken.
extern std::vector<Event> g_PendingEvents;
extern size_t g_NextEvent;

extern EventSource g_EventSource;

extern std::vector<HeadlessWindow> g_HeadlessWindows;
extern HeadlessDesktop g_HeadlessDesktop;
extern HeadlessMonitorSetting g_HeadlessMonitor;
// Indexed by WindowId; a destroyed window leaves a null entry, so ids are never reused.
extern std::vector<SDL_Window*> g_SdlWindows;
// The drag test and the band of each SDL window, by WindowId.
extern std::vector<DragTest> g_SdlDragTests;
extern std::vector<WindowBand> g_SdlBands;
// The size limits the engine gave each SDL window's client, which a band turns into the
// window's.
struct SdlClientLimits {
    int mMinWidth = 0, mMinHeight = 0, mAspectWidth = 0, mAspectHeight = 0;
};
extern std::vector<SdlClientLimits> g_SdlClientLimits;
// The cursor the SDL backend made last (a standard shape or a picture); freed when replaced.
extern SDL_Cursor* g_SdlCursor;
// What the desktop cannot do (Wayland: shapes, stacking below others) has been said on
// standard error.
extern bool g_SdlLimitTold;
// The pointer's desktop position at the last pump, for the moves outside every window.
extern int g_SdlPointerX, g_SdlPointerY;

// A joystick slot of the SDL backend: the open device and what a controller's axes show.
struct SdlJoystickSlot {
    SDL_Joystick* mJoystick = nullptr;
    SDL_GameController* mController = nullptr;
    int32_t mInstance = -1;  // SDL's instance id; -1 for a free slot
    std::array<int, 2> mStick{32767, 32767};  // the left stick of a controller, engine units
    uint8_t mPad = 0;  // held D-pad directions: 1 up, 2 down, 4 left, 8 right
};
extern std::array<SdlJoystickSlot, kJoystickSlots> g_SdlJoysticks;
extern bool g_SdlJoysticksStarted;

void ResetVideoState();

}  // namespace video
