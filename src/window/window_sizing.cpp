#include "window/window_sizing.h"

#include "config/state.h"
#include "platform/video/video.h"
#include "window/display_fit.h"
#include "window/input/state.h"
#include "window/monitors.h"
#include "window/sizing_rule.h"
#include "window/state.h"

namespace {

void Ask(const WindowRecord& record, ClientSize size) {
    g_AskedClientWidth = size.mWidth;
    g_AskedClientHeight = size.mHeight;
    video::SetClientSize(record.mHwnd, size.mWidth, size.mHeight);
}

void FitUserSize(const WindowRecord& record, ClientSize proposed) {
    ClientSize current{g_ClientWidth, g_ClientHeight};
    if (proposed == current) {
        g_AskedClientWidth = g_AskedClientHeight = 0;
        return;
    }
    ClientSize corrected = ApplySizingRule(EdgeOfResize(current, proposed), record.mWidth, record.mHeight, proposed);
    ClientSize fitted = FitClientToRatio(record.mWidth, record.mHeight, corrected, g_DesktopWidth, g_DesktopHeight);
    // A desktop that answers a request with another size (a tiling window manager) is
    // followed instead of asked again and again.
    bool refused = fitted == ClientSize{g_AskedClientWidth, g_AskedClientHeight};
    g_AskedClientWidth = g_AskedClientHeight = 0;
    if (refused) fitted = proposed;
    SetWindowedSize(fitted.mWidth, fitted.mHeight);
    if (!(fitted == proposed)) Ask(record, fitted);
}

}  // namespace

void SetUserSizeLimits(const WindowRecord& main) {
    ClientSize minimum = MinimumClientSize(main.mWidth, main.mHeight);
    video::SetMinimumClientSize(main.mHwnd, minimum.mWidth, minimum.mHeight);
    video::SetClientAspect(main.mHwnd, main.mWidth, main.mHeight);
}

void SetWindowedSize(int32_t width, int32_t height) {
    g_ClientWidth = g_DisplayWidth = width;
    g_ClientHeight = g_DisplayHeight = height;
    ResizeScreenBuffer(width, height);
}

void SetGameScreenSize(int32_t width, int32_t height) {
    WindowRecord& main = g_WindowRecords[0];
    main.mWidth = g_GameWidth = width;
    main.mHeight = g_GameHeight = height;
    if (main.mHwnd < 0) return;
    if (!g_FullScreen && !g_Maximized) {
        SetWindowedSize(width, height);
        Ask(main, ClientSize{width, height});
        SetUserSizeLimits(main);
        return;
    }
    FitDisplay(width, height, g_ClientWidth, g_ClientHeight);
    constexpr uint8_t kBlack[4] = {0, 0, 0, 255};
    video::Present(main.mHwnd, kBlack, 1, 1, 4, video::Rect{0, 0, g_ClientWidth, g_ClientHeight});
}

void OnWindowMaximized(WindowRecord& record) {
    bool own = g_OwnMaximizePending;
    g_OwnMaximizePending = false;
    bool main = record.mIndex == 0;
    if (main && g_Maximized) return;
    // The desktop's own maximise (its button or a double-click on the caption) stands for the
    // caption double-click when the game asks to be told of that one instead.
    if (main && !own && g_CaptionDoubleClickReport && !g_FullScreen) {
        g_CaptionDoubleClickRequest = 1;
        video::RestoreWindow(record.mHwnd);
        return;
    }
    g_MaximizeRequest = static_cast<uint8_t>(record.mIndex + 1);
    if (record.mMaximizeAllowed == 0) {
        video::RestoreWindow(record.mHwnd);
        return;
    }
    if (!main || g_FullScreen) return;
    g_Maximized = true;
    g_MaximizeClientWidth = g_ClientWidth;
    g_MaximizeClientHeight = g_ClientHeight;
    g_MaximizeDisplayWidth = g_DisplayWidth;
    g_MaximizeDisplayHeight = g_DisplayHeight;
    RequestDeviceRecreation();
}

void OnWindowRestored(WindowRecord& record) {
    // Back from a minimise the window is as it was, maximised or not.
    bool fromMinimized = record.mMinimized;
    record.mMinimized = false;
    if (fromMinimized || record.mIndex != 0 || !g_Maximized || g_FullScreen) return;
    g_Maximized = false;
    // A window that is not resizable was made so only for the maximise.
    if (!g_ResizableWindow) video::SetWindowFrame(record.mHwnd, g_FramedWindow, false);
    SetWindowedSize(g_MaximizeClientWidth, g_MaximizeClientHeight);
    g_DisplayWidth = g_MaximizeDisplayWidth;
    g_DisplayHeight = g_MaximizeDisplayHeight;
    Ask(record, ClientSize{g_ClientWidth, g_ClientHeight});
    RequestDeviceRecreation();
}

void OnWindowMinimized(WindowRecord& record) {
    g_MinimizeRequest = static_cast<uint8_t>(record.mIndex + 1);
    if (record.mMinimizeAllowed == 0) {
        video::RestoreWindow(record.mHwnd);
        return;
    }
    record.mMinimized = true;
}

void OnWindowResized(WindowRecord& record, int32_t width, int32_t height) {
    // The desktop reports sizes after the fact; a report that the window has already left
    // behind is not acted on. A replayed journal is the truth, whatever the desktop shows.
    bool replaying = g_JournalMode == JournalMode::Replay;
    if (!replaying) {
        int actualWidth = 0, actualHeight = 0;
        video::GetClientSize(record.mHwnd, actualWidth, actualHeight);
        if (actualWidth != width || actualHeight != height) return;
    }
    if (record.mIndex != 0) {
        if (width != record.mWidth || height != record.mHeight)
            video::SetClientSize(record.mHwnd, record.mWidth, record.mHeight);
        return;
    }
    if (g_FullScreen) return;
    if (!replaying) {
        // The desktop may report the new size before it reports the maximise or the restore.
        video::WindowState state = video::GetWindowState(record.mHwnd);
        if (state.mMaximized && !g_Maximized) OnWindowMaximized(record);
        if (!state.mMaximized && !state.mMinimized && g_Maximized) OnWindowRestored(record);
        if (state.mMinimized) return;
    }
    if (g_Maximized) {
        if (width == g_ClientWidth && height == g_ClientHeight) return;
        g_ClientWidth = width;
        g_ClientHeight = height;
        FitDisplay(record.mWidth, record.mHeight, width, height);
        return;
    }
    FitUserSize(record, ClientSize{width, height});
}

void OnWindowMoved(WindowRecord& record) {
    if (record.mIndex != 0) return;
    if (TakeMainWindowMonitor() && !g_FullScreen && !g_Maximized) RequestDeviceRecreation();
}
