/*
 * Works out how large the game picture is shown and keeps the screen buffer at that size.
 * FitDisplay chooses the mode, gets the size from ComputeDisplayFit, stores it in the display
 * globals and calls ResizeScreenBuffer. DisplayOffset then centres the stored size in the client
 * area.
 */
#include "window/display_fit.h"

#include <new>

#include "common/cp932.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "window/state.h"

DisplayFit ComputeDisplayFit(int32_t mode, int32_t gameWidth, int32_t gameHeight, int32_t targetWidth,
                             int32_t targetHeight, int32_t desktopWidth, int32_t desktopHeight) {
    // The divisions below are by w and h, so a game without a size takes the whole target.
    if (gameWidth <= 0 || gameHeight <= 0) return DisplayFit{targetWidth, targetHeight, 3};
    int64_t w = gameWidth, h = gameHeight, tw = targetWidth, th = targetHeight;
    // The target is at least as wide as the game's shape.
    bool wide = th <= h * tw / w;
    DisplayFit fit;
    // A game of 800 x 600 in 1920 x 1080 is wide, as 1080 <= 600 * 1920 / 800 = 1440. Mode 1 then
    // gives 1440 x 1080, and mode 2 gives 1920 x 1440, taller than the target.
    switch (mode) {
        case 1:
            fit = wide ? DisplayFit{static_cast<int32_t>(w * th / h), targetHeight, 2}
                       : DisplayFit{targetWidth, static_cast<int32_t>(h * tw / w), 1};
            break;
        case 2:
            fit = wide ? DisplayFit{targetWidth, static_cast<int32_t>(h * tw / w), 1}
                       : DisplayFit{static_cast<int32_t>(w * th / h), targetHeight, 2};
            break;
        case 3: fit = DisplayFit{targetWidth, targetHeight, 3}; break;
        default: fit = DisplayFit{gameWidth, gameHeight, 0}; break;
    }
    if (mode != 2 && (fit.mWidth > desktopWidth || fit.mHeight > desktopHeight)) {
        fit.mWidth = desktopWidth / 2;
        fit.mHeight = desktopHeight / 2;
    }
    return fit;
}

bool ResizeScreenBuffer(int32_t width, int32_t height) {
    if (width > kScreenBufferWidthLimit) {
        ShowMessageBox({}, Utf8ToCp932("ＣＧサイズが大きすぎます。X=%d, Y=%d"), {width, height});
        ReportError(100010, true);
        return false;
    }
    int64_t w = width > 0 ? width : 0, h = height > 0 ? height : 0;
    try {
        // One row and 4 bytes more than the picture: 640 x 480 takes 1,231,364 bytes. Even a size
        // of 0 x 0 leaves 4 bytes, so an empty buffer means that none is allocated.
        g_ScreenBuffer.assign(static_cast<size_t>(w * 4 + w * 4 * h + 4), 0);
    } catch (const std::bad_alloc&) {
        // Left empty, so that FitDisplay does not take its early return for the same size.
        g_ScreenBuffer.clear();
        ReportError(100010, true);
        return false;
    }
    return true;
}

bool FitDisplay(int32_t gameWidth, int32_t gameHeight, int32_t targetWidth, int32_t targetHeight) {
    int32_t mode = g_Maximized ? 1 : g_FitMode;
    DisplayFit fit =
        ComputeDisplayFit(mode, gameWidth, gameHeight, targetWidth, targetHeight, g_DesktopWidth, g_DesktopHeight);
    // Stored before the early return, because the kind can change while the size stays the same.
    g_FitKind = fit.mKind;
    if (fit.mWidth == g_DisplayWidth && fit.mHeight == g_DisplayHeight && !g_ScreenBuffer.empty()) return true;
    g_DisplayWidth = fit.mWidth;
    g_DisplayHeight = fit.mHeight;
    return ResizeScreenBuffer(fit.mWidth, fit.mHeight);
}

void DisplayOffset(int32_t& x, int32_t& y) {
    // Negative when the picture is larger than the client area: 1000 and 1440 give -220.
    x = (g_ClientWidth - g_DisplayWidth) / 2;
    y = (g_ClientHeight - g_DisplayHeight) / 2;
}

void RequestDeviceRecreation() {
    if (g_ChangeResolution && (g_ShaderMode || g_GpuDrawing)) g_DeviceRecreateRequest = true;
}
