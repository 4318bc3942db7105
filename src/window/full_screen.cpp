/*
 * Switches the main window into and out of full screen. SetFullScreen passes a real change of
 * state to Enter or Leave. Enter saves the window's sizes, chooses a screen size, fits the picture
 * to it and then asks the platform to switch; if that fails, it restores the saved sizes. Leave
 * uses the same saved sizes, so it depends on an earlier Enter. The result is 1 after a switch and
 * 0 otherwise.
 */
#include "window/full_screen.h"

#include <algorithm>

#include "common/cp932.h"
#include "config/state.h"
#include "core/error_report.h"
#include "window/display_fit.h"
#include "window/input/cursor_hiding.h"
#include "window/layer_access.h"
#include "window/monitors.h"
#include "window/state.h"

namespace {

void CursorToCentreOf(int32_t monitor) {
    video::Rect bounds = MonitorAt(monitor).mBounds;
    // The monitor's origin is added because it need not be 0: bounds starting at x 1920 with width
    // 1280 give 2560.
    video::WarpCursor(bounds.mX + bounds.mWidth / 2, bounds.mY + bounds.mHeight / 2);
}

// Compares three fields and ignores the fourth, which ChooseFullScreenSize sets to 0 in its
// fallback.
bool ModeOffered(const std::vector<video::DisplayMode>& modes, const video::DisplayMode& target) {
    return std::any_of(modes.begin(), modes.end(), [&](const video::DisplayMode& m) {
        return m.mWidth == target.mWidth && m.mHeight == target.mHeight && m.mBits == target.mBits;
    });
}

// Back to the window as it was; the desktop is asked to show it framed again.
void RestoreWindowed(const WindowRecord& main) {
    g_ClientWidth = g_SavedClientWidth;
    g_ClientHeight = g_SavedClientHeight;
    g_DisplayWidth = g_SavedDisplayWidth;
    g_DisplayHeight = g_SavedDisplayHeight;
    // Full screen ends before the client size is set, so that the size applies to the window.
    video::SetFullScreen(main.mHwnd, video::FullScreenKind::None, video::DisplayMode{});
    video::SetClientSize(main.mHwnd, g_ClientWidth, g_ClientHeight);
}

int32_t Enter(WindowRecord& main) {
    // Comes first because g_MainWindowMonitor is read next, for the mode list and the cursor
    // position.
    TakeMainWindowMonitor();
    int32_t monitor = g_MainWindowMonitor;
    // Saved before FitDisplay overwrites the display size; RestoreWindowed reads these four
    // values.
    g_SavedClientWidth = g_ClientWidth;
    g_SavedClientHeight = g_ClientHeight;
    g_SavedDisplayWidth = g_DisplayWidth;
    g_SavedDisplayHeight = g_DisplayHeight;
    std::vector<video::DisplayMode> modes = video::GetDisplayModes(monitor);
    video::DisplayMode target = ChooseFullScreenSize(modes, g_DesktopWidth, g_DesktopHeight, main.mWidth,
                                                     main.mHeight, g_FullScreenBits, g_ChangeResolution);
    // Without a mode change the game covers the desktop at its own mode.
    bool modeChange = g_ChangeResolution && (target.mWidth != g_DesktopWidth || target.mHeight != g_DesktopHeight);
    // Tested before FitDisplay and the switch, so a refusal leaves the window and the display size
    // as they were.
    if (g_ChangeResolution && !ModeOffered(modes, target)) {
        ShowMessageBox({}, Utf8ToCp932("PC環境が %d x %d 解像度でのフルスクリーンに対応していません。"),
                       {target.mWidth, target.mHeight});
        return 0;
    }
    if (!FitDisplay(main.mWidth, main.mHeight, target.mWidth, target.mHeight)) return 0;
    if (modeChange) RequestDeviceRecreation();
    RemoveMenuBar(0);
    video::FullScreenKind kind = modeChange ? video::FullScreenKind::ModeChange : video::FullScreenKind::Desktop;
    if (!video::SetFullScreen(main.mHwnd, kind, target)) {
        // Withdraws the request made above, as no mode change took place.
        g_DeviceRecreateRequest = false;
        RestoreWindowed(main);
        ShowMenuBar(0);
        // FitDisplay had sized the buffer for the full-screen target; this brings it back to the
        // display size just restored.
        ResizeScreenBuffer(g_DisplayWidth, g_DisplayHeight);
        ReportError(105210, false);
        return 0;
    }
    // Set only once the switch has succeeded, since SetFullScreen compares against it.
    g_FullScreen = true;
    g_FullScreenKind = kind;
    // The client area is now the whole target, and DisplayOffset centres the picture in it.
    g_FullScreenWidth = g_ClientWidth = target.mWidth;
    g_FullScreenHeight = g_ClientHeight = target.mHeight;
    CursorToCentreOf(monitor);
    ShowMenuBar(0);
    return 1;
}

int32_t Leave(WindowRecord& main, bool quitting) {
    RemoveMenuBar(0);
    RestoreWindowed(main);
    // When quitting, the frame, the return from maximised and the menu bar are left out; the other
    // steps still run.
    if (!quitting) {
        video::SetWindowFrame(main.mHwnd, g_FramedWindow, g_ResizableWindow);
        // A game maximised before its full screen comes back restored, centred on the work area.
        if (g_Maximized) {
            video::Rect area = MonitorAt(g_MainWindowMonitor).mWorkArea;
            // The sizes saved by Enter were those of the maximised window, so they are replaced
            // here. The position below follows from the new size: a work area 1920 wide at x 0 and
            // a client 800 wide give x 560.
            g_ClientWidth = g_DisplayWidth = g_MaximizeClientWidth;
            g_ClientHeight = g_DisplayHeight = g_MaximizeClientHeight;
            video::SetClientSize(main.mHwnd, g_ClientWidth, g_ClientHeight);
            video::SetWindowPosition(main.mHwnd, area.mX + (area.mWidth - g_ClientWidth) / 2,
                                     area.mY + (area.mHeight - g_ClientHeight) / 2);
            video::RestoreWindow(main.mHwnd);
        }
    }
    // Done after the last change to the display size, so the buffer is allocated once.
    ResizeScreenBuffer(g_DisplayWidth, g_DisplayHeight);
    RequestDeviceRecreation();
    TakeMainWindowMonitor();
    CursorToCentreOf(g_MainWindowMonitor);
    g_FullScreen = false;
    g_FullScreenKind = video::FullScreenKind::None;
    // Cleared after the block above has read it. Left set, it would make FitDisplay go on using
    // mode 1.
    g_Maximized = false;
    // In window mode the menu is a bar again.
    if (!quitting) ShowMenuBar(0);
    return 1;
}

}  // namespace

video::DisplayMode ChooseFullScreenSize(const std::vector<video::DisplayMode>& modes, int32_t monitorWidth,
                                        int32_t monitorHeight, int32_t gameWidth, int32_t gameHeight, int32_t bits,
                                        bool changeResolution) {
    video::DisplayMode monitor{monitorWidth, monitorHeight, bits, 0};
    // The height test also protects the division below.
    if (!changeResolution || monitorHeight <= 0) return monitor;
    // Shapes are compared as width * 1000 / height in whole numbers: 1920 x 1080 and 1280 x 720
    // both give 1777, while 1366 x 768 gives 1778 and is passed over.
    int64_t shape = static_cast<int64_t>(monitorWidth) * 1000 / monitorHeight;
    const video::DisplayMode* best = nullptr;
    for (const video::DisplayMode& mode : modes) {
        if (mode.mHeight <= 0 || static_cast<int64_t>(mode.mWidth) * 1000 / mode.mHeight != shape) continue;
        if (mode.mWidth < gameWidth || mode.mHeight < gameHeight || mode.mBits != bits) continue;
        int64_t area = static_cast<int64_t>(mode.mWidth) * mode.mHeight;
        // Keeps the smallest mode that holds the game, and the first of several with equal area.
        // For a game of 800 x 600 with 1280 x 720 and 1600 x 900 on offer, 1280 x 720 is taken.
        if (best == nullptr || area < static_cast<int64_t>(best->mWidth) * best->mHeight) best = &mode;
    }
    // When no mode fits, the monitor's own size is used.
    return best != nullptr ? *best : monitor;
}

int32_t SetFullScreen(bool on, bool quitting) {
    WindowRecord& main = g_WindowRecords[0];
    // Entering twice would overwrite the saved window sizes with the full-screen ones, so a
    // request for the present state does nothing. A negative handle means there is no main window
    // to switch.
    if (g_FullScreen == on || main.mHwnd < 0) return 0;
    return on ? Enter(main) : Leave(main, quitting);
}
