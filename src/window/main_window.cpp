/*
 * Runs the life of the main window, which is always g_WindowRecords[0]. CreateMainWindow gathers
 * the desktop's facts, settles the display size, makes the screen buffer and only then the window,
 * each step using what the one before stored. A negative mHwnd means there is no window, and
 * showing, raising or destroying it then does nothing.
 */
#include "window/main_window.h"

#include <cmath>

#include "config/state.h"
#include "platform/ui/message_box.h"
#include "core/state.h"
#include "window/display_fit.h"
#include "window/full_screen.h"
#include "window/game_window.h"
#include "window/input/input_journal.h"
#include "window/monitors.h"
#include "window/state.h"
#include "window/window_sizing.h"

namespace {

void TakeDesktopFacts() {
    video::DesktopInfo desktop = video::GetDesktop();
    g_DesktopBits = desktop.mBits;
    // A refresh rate below 60 is stored as -1: 59 becomes -1, while 60 stays 60.
    g_DesktopRefresh = desktop.mRefresh < 60 ? -1 : desktop.mRefresh;
    g_FullScreenBits = g_DesktopBits;
    UpdateMonitors();
    // Entry 0 can be read even when the desktop names no monitor, because UpdateMonitors then
    // fills it from the desktop size.
    const video::MonitorInfo& primary = g_Monitors[0];
    g_DesktopWidth = primary.mBounds.mWidth;
    g_DesktopHeight = primary.mBounds.mHeight;
    g_DisplayScale = primary.mScale;
}

// A game shown at its own size is scaled by the desktop's factor when the window still fits
// the work area.
void ApplyDisplayScale(int32_t gameWidth, int32_t gameHeight, int32_t& width, int32_t& height) {
    // Only an unscaled display size is touched; one that already differs from the game's is kept.
    if (g_DisplayScale <= 1.0f || width != gameWidth || height != gameHeight) return;
    auto scaledWidth = static_cast<int32_t>(std::lround(gameWidth * g_DisplayScale));
    auto scaledHeight = static_cast<int32_t>(std::lround(gameHeight * g_DisplayScale));
    video::Rect area = g_Monitors[0].mWorkArea;
    // Scaling is all or nothing: 640x480 at 1.5 becomes 960x720, and if either side exceeds the
    // work area both stay as they were.
    if (scaledWidth > area.mWidth || scaledHeight > area.mHeight) return;
    width = scaledWidth;
    height = scaledHeight;
}

}  // namespace

bool CreateMainWindow(std::string_view titleSjis, int32_t gameWidth, int32_t gameHeight, int32_t displayWidth,
                      int32_t displayHeight, bool showAtFirstFrame) {
    WindowRecord& main = g_WindowRecords[0];
    main.mWidth = gameWidth;
    main.mHeight = gameHeight;
    main.mShowAtFirstFrame = showAtFirstFrame ? 1 : 0;
    // A window with an empty title shows a single blank, as the game's own would.
    main.mTitle = titleSjis.empty() ? std::string(" ") : std::string(titleSjis.substr(0, kWindowTitleLimit));
    // Must come before ApplyDisplayScale, which reads the g_DisplayScale and g_Monitors[0] filled
    // here.
    TakeDesktopFacts();
    ApplyDisplayScale(gameWidth, gameHeight, displayWidth, displayHeight);
    // Done before the window exists, so a failure here leaves no window to destroy.
    if (!ResizeScreenBuffer(displayWidth, displayHeight)) return false;
    g_ClientWidth = g_DisplayWidth = displayWidth;
    g_ClientHeight = g_DisplayHeight = displayHeight;
    if (!CreateGameWindow(main, g_InstanceName, main.mTitle, displayWidth, displayHeight)) return false;
    SetUserSizeLimits(main);
    // Replaces the primary monitor's size, stored by TakeDesktopFacts, with that of the monitor
    // the new window is really on.
    TakeMainWindowMonitor();
    // Headless, the window counts as active from the start, so SampleInputState does not clear the
    // keys every frame; otherwise it begins inactive.
    main.mActive = video::Headless();
    // Boxes and dialogs are modal for the game's window from now on.
    ui::SetDialogOwner(main.mHwnd);
    return true;
}

void ShowMainWindow() {
    WindowRecord& main = g_WindowRecords[0];
    if (main.mHwnd < 0) return;
    video::ShowWindow(main.mHwnd, true);
    main.mVisible = 1;
}

void DestroyMainWindow() {
    WindowRecord& main = g_WindowRecords[0];
    if (main.mHwnd < 0) return;
    // Full screen, the cursor and the journal are dealt with while the window still exists;
    // DestroyGameWindow has to stay last.
    SetFullScreen(false, true);
    video::ShowCursor(true);
    StopInputJournal();
    DestroyGameWindow(main);
}

bool MainWindowShownAtFirstFrame() { return g_WindowRecords[0].mShowAtFirstFrame != 0; }

bool MainWindowExists() { return g_WindowRecords[0].mHwnd >= 0; }

video::WindowId MainWindowId() { return g_WindowRecords[0].mHwnd; }

bool MainWindowCountsActive() { return g_WindowRecords[0].mActive; }

void RaiseMainWindow() {
    if (g_WindowRecords[0].mHwnd >= 0) video::RaiseWindow(g_WindowRecords[0].mHwnd);
}
