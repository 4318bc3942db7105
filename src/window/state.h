#pragma once
// The process-wide state of the game windows: the four window records, the display sizes,
// full screen, the monitors, the screen buffer, the window events that scripts read and the
// window commands' own values. Defined together in state.cpp; ResetWindowState() gives a test
// a clean start.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/dynamic_library.h"
#include "platform/video/video.h"
#include "window/layer_access.h"
#include "window/window_record.h"

extern std::array<WindowRecord, kWindowCount> g_WindowRecords;

// Sizes of the main window: its client area, and the size at which the game screen is shown
// inside it; g_FitKind: 0 unscaled, 1 limited by width, 2 limited by height, 3 stretched.
extern int32_t g_ClientWidth, g_ClientHeight;
extern int32_t g_DisplayWidth, g_DisplayHeight;
extern int32_t g_FitKind;

// The monitor the main window is on, and the screen's depth and refresh rate (-1: below 60).
extern int32_t g_DesktopWidth, g_DesktopHeight;
extern int32_t g_DesktopBits, g_DesktopRefresh;
extern int32_t g_FullScreenBits;
// The desktop's HiDPI scale factor on the main window's monitor at start-up.
extern float g_DisplayScale;

extern bool g_FullScreen;
extern video::FullScreenKind g_FullScreenKind;
extern int32_t g_FullScreenWidth, g_FullScreenHeight;  // the full-screen client (the target size)
extern bool g_Maximized;
// Client and display sizes saved on entering full screen and on maximising.
extern int32_t g_SavedClientWidth, g_SavedClientHeight, g_SavedDisplayWidth, g_SavedDisplayHeight;
extern int32_t g_MaximizeClientWidth, g_MaximizeClientHeight, g_MaximizeDisplayWidth, g_MaximizeDisplayHeight;
// The engine itself asked for the maximise that the desktop is about to report.
extern bool g_OwnMaximizePending;
// The client size the engine asked the desktop for and has had no answer to (0 x 0: none).
extern int32_t g_AskedClientWidth, g_AskedClientHeight;

// Display width x 4 + display width x 4 x display height + 4 bytes, for the presenter.
extern std::vector<uint8_t> g_ScreenBuffer;

inline constexpr int kMonitorLimit = 16;
extern std::array<video::MonitorInfo, kMonitorLimit> g_Monitors;  // bounds, work area, scale
extern int32_t g_MonitorCount;
extern int32_t g_MainWindowMonitor;

// Window events for scripts: window index + 1 (close request: 1); scripts write 0 to
// acknowledge them. g_MenuCommand is the identifier of the last menu command.
extern uint8_t g_MaximizeRequest, g_MinimizeRequest, g_CloseRequest, g_CaptionDoubleClickRequest;
extern int64_t g_MenuCommand;
// The player pressed the screenshot key (Print); the display writes the picture at the end of
// the frame.
extern bool g_ScreenshotKeyPressed;

// Dropped files, engine paths (Shift-JIS, backslashes, folders ending in one), guarded by
// g_EngineLock. Scripts see the first g_DroppedFileCount of them.
inline constexpr size_t kDroppedFileLimit = 65536;
inline constexpr size_t kDroppedPathLimit = 520;
extern std::vector<std::string> g_DroppedFiles;
extern uint32_t g_DroppedFileCount;
extern bool g_DropOpen;  // a drop's files are still arriving

// A left click on the drag layer: window index + 1 and the pointer in client coordinates.
extern uint8_t g_WindowDragRequest;
extern int32_t g_WindowDragX, g_WindowDragY;

// The renderer re-creates its device at its next frame.
extern bool g_DeviceRecreateRequest;
// On at start: the screen saver does not start while the game runs.
extern bool g_PreventScreenSaver;
// Shown by the menu subsystem in full screen.
extern bool g_MenuStripShown;

// Option flags 1..119 (index 0 unused), all 1 at start.
extern std::array<uint8_t, 120> g_OptionFlags;
// The text last confirmed in the comment dialog, and the dialog: it answers 1 after OK with the
// edited text in `confirmed`, 0 after Cancel, -1 when it cannot be shown.
extern std::string g_CommentText;
using CommentDialog = int32_t (*)(std::string_view initialText, std::string& confirmed);
extern CommentDialog g_CommentDialog;

// The optional add-on library and its numbered entry points.
using AddOnCall2 = int32_t (*)(int32_t, int32_t);
using AddOnCall0 = int32_t (*)();
extern std::unique_ptr<os::DynamicLibrary> g_AddOnLibrary;
extern AddOnCall2 g_AddOnExport2;
extern AddOnCall0 g_AddOnExport3;

extern WindowLayerAccess g_LayerAccess;
extern MenuBarBuilder g_MenuBarBuilder;

void ResetWindowState();
