/*
 * Defines the variables the window code shares and the function that returns them to their
 * starting values. Other files read and write them directly, so they carry no checks of their own.
 * The layer callbacks start as functions that do nothing and can be called at any time, while the
 * menu bar builder starts as null and has to be tested before a call.
 */
#include "window/state.h"

namespace {

// Width and height are left unwritten, so a caller must look at the result before using them.
bool NoLayerSize(ObjectNode*, int32_t&, int32_t&) { return false; }
const uint8_t* NoLayerPixels(ObjectNode*) { return nullptr; }
// Nothing is returned to signal a missing layer, so the position is set to 0,0 rather than left
// undefined.
void NoLayerPosition(ObjectNode*, int64_t& x, int64_t& y) { x = y = 0; }
void NoLayerMark(ObjectNode*) {}
void NoScreenLayerChange(ObjectNode*, ObjectNode*) {}

// The order follows the fields of WindowLayerAccess; a callback added there needs an entry here,
// or it would be null by default.
constexpr WindowLayerAccess kNoLayerAccess = {NoLayerSize, NoLayerPixels, NoLayerPosition, NoLayerMark,
                                              NoScreenLayerChange};


// Every flag starts at 1, where an empty array would give 0. Being constexpr, it serves both the
// definition below and the reset.
constexpr std::array<uint8_t, 120> InitialOptionFlags() {
    std::array<uint8_t, 120> flags{};
    for (auto& flag : flags) flag = 1;
    return flags;
}

}  // namespace

// Each record's index must equal its place in the array: SampleInputState stores mIndex in
// g_InputWindow, and UpdateInput uses that to index this array.
std::array<WindowRecord, kWindowCount> g_WindowRecords = {WindowRecord(0), WindowRecord(1), WindowRecord(2),
                                                          WindowRecord(3)};

// The client size is the inside of the main window, the display size that of the picture shown in
// it. CreateMainWindow sets both to the same values.
int32_t g_ClientWidth = 0, g_ClientHeight = 0;
int32_t g_DisplayWidth = 0, g_DisplayHeight = 0;
int32_t g_FitKind = 0;

int32_t g_DesktopWidth = 0, g_DesktopHeight = 0;
// These values hold only until TakeDesktopFacts asks the desktop, which may also set the refresh
// rate to -1.
int32_t g_DesktopBits = 32, g_DesktopRefresh = 60;
int32_t g_FullScreenBits = 32;
float g_DisplayScale = 1.0f;

bool g_FullScreen = false;
video::FullScreenKind g_FullScreenKind = video::FullScreenKind::None;
int32_t g_FullScreenWidth = 0, g_FullScreenHeight = 0;
bool g_Maximized = false;
int32_t g_SavedClientWidth = 0, g_SavedClientHeight = 0, g_SavedDisplayWidth = 0, g_SavedDisplayHeight = 0;
int32_t g_MaximizeClientWidth = 0, g_MaximizeClientHeight = 0, g_MaximizeDisplayWidth = 0, g_MaximizeDisplayHeight = 0;
bool g_OwnMaximizePending = false;
int32_t g_AskedClientWidth = 0, g_AskedClientHeight = 0;

std::vector<uint8_t> g_ScreenBuffer;

std::array<video::MonitorInfo, kMonitorLimit> g_Monitors;
int32_t g_MonitorCount = 0;
int32_t g_MainWindowMonitor = 0;

uint8_t g_MaximizeRequest = 0, g_MinimizeRequest = 0, g_CloseRequest = 0, g_CaptionDoubleClickRequest = 0;
int64_t g_MenuCommand = 0;
bool g_ScreenshotKeyPressed = false;

std::vector<std::string> g_DroppedFiles;
uint32_t g_DroppedFileCount = 0;
bool g_DropOpen = false;

uint8_t g_WindowDragRequest = 0;
int32_t g_WindowDragX = 0, g_WindowDragY = 0;

bool g_DeviceRecreateRequest = false;
bool g_PreventScreenSaver = true;
bool g_MenuStripShown = false;

// With constinit the flags are set at compile time, so code run by another file's static
// initialisation already finds them at 1.
constinit std::array<uint8_t, 120> g_OptionFlags = InitialOptionFlags();
std::string g_CommentText;
CommentDialog g_CommentDialog = nullptr;

std::unique_ptr<os::DynamicLibrary> g_AddOnLibrary;
AddOnCall2 g_AddOnExport2 = nullptr;
AddOnCall0 g_AddOnExport3 = nullptr;

// Replaced as a whole by SetWindowLayerAccess; whoever installs a record must fill every callback,
// since the default ones are no longer there to step in.
WindowLayerAccess g_LayerAccess = kNoLayerAccess;
MenuBarBuilder g_MenuBarBuilder = nullptr;

// Covers each variable defined above. A new one needs a line here too, with the same value as in
// its definition, or state would leak from one run into the next.
void ResetWindowState() {
    // Each record is rebuilt from its own index, so the match between mIndex and array place
    // survives the reset.
    for (WindowRecord& record : g_WindowRecords) record = WindowRecord(record.mIndex);
    g_ClientWidth = g_ClientHeight = g_DisplayWidth = g_DisplayHeight = 0;
    g_FitKind = 0;
    g_DesktopWidth = g_DesktopHeight = 0;
    g_DesktopBits = 32;
    g_DesktopRefresh = 60;
    g_FullScreenBits = 32;
    g_DisplayScale = 1.0f;
    g_FullScreen = false;
    g_FullScreenKind = video::FullScreenKind::None;
    g_FullScreenWidth = g_FullScreenHeight = 0;
    g_Maximized = false;
    g_SavedClientWidth = g_SavedClientHeight = g_SavedDisplayWidth = g_SavedDisplayHeight = 0;
    g_MaximizeClientWidth = g_MaximizeClientHeight = g_MaximizeDisplayWidth = g_MaximizeDisplayHeight = 0;
    g_OwnMaximizePending = false;
    g_AskedClientWidth = g_AskedClientHeight = 0;
    g_ScreenBuffer.clear();
    g_Monitors.fill(video::MonitorInfo{});
    g_MonitorCount = 0;
    g_MainWindowMonitor = 0;
    g_MaximizeRequest = g_MinimizeRequest = g_CloseRequest = g_CaptionDoubleClickRequest = 0;
    g_MenuCommand = 0;
    g_ScreenshotKeyPressed = false;
    g_DroppedFiles.clear();
    g_DroppedFileCount = 0;
    g_DropOpen = false;
    g_WindowDragRequest = 0;
    g_WindowDragX = g_WindowDragY = 0;
    g_DeviceRecreateRequest = false;
    g_PreventScreenSaver = true;
    g_MenuStripShown = false;
    g_OptionFlags = InitialOptionFlags();
    g_CommentText.clear();
    g_CommentDialog = nullptr;
    // Both function pointers are cleared before the library object is destroyed, so neither
    // outlasts it.
    g_AddOnExport2 = nullptr;
    g_AddOnExport3 = nullptr;
    g_AddOnLibrary.reset();
    // The installed layer callbacks and menu bar builder are dropped as well; after a reset they
    // have to be installed again.
    g_LayerAccess = kNoLayerAccess;
    g_MenuBarBuilder = nullptr;
}
