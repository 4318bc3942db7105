/*
 * Binds numbers of the scripts' system variables to small getters over the shared window and input
 * state. BindWindowSystemVariables registers them; a getter shared by several numbers uses the
 * number it is handed to choose the field or the window, so the bound ranges and the arithmetic in
 * the getters must change together. Nothing is cached here: each getter takes its value from the
 * globals, or the dropped-file functions, when it is called.
 */
#include "window/window_system_variables.h"

#include "core/error_report.h"
#include "script/range_check.h"
#include "script/system_variables.h"
#include "window/dropped_files.h"
#include "window/input/state.h"
#include "window/state.h"

namespace {

int64_t DroppedCount(uint32_t, int64_t) { return DroppedFileCount(); }
int64_t ScreenBits(uint32_t, int64_t) { return g_DesktopBits; }
int64_t DesktopSide(uint32_t n, int64_t) { return n == 115 ? g_DesktopWidth : g_DesktopHeight; }
int64_t WindowRequest(uint32_t n, int64_t) {
    // The order is the numbering: 117 reads the first entry and 120 the last.
    const uint8_t* requests[] = {&g_MaximizeRequest, &g_MinimizeRequest, &g_CloseRequest, &g_CaptionDoubleClickRequest};
    // Bytes the scripts read sign-extended: a request LET to 255 reads back -1.
    return static_cast<int8_t>(*requests[n - 117]);
}
int64_t MenuCommand(uint32_t, int64_t) { return g_MenuCommand; }
// 133 and 134 both read window 0, then 135..137 windows 1..3; the same for y from 138.
int64_t PointerX(uint32_t n, int64_t) { return g_WindowRecords[n <= 134 ? 0 : n - 134].mMouseX; }
// Worked through: 138 and 139 give window 0, 140 gives window 1 and 142 gives window 3.
int64_t PointerY(uint32_t n, int64_t) { return g_WindowRecords[n <= 139 ? 0 : n - 139].mMouseY; }
int64_t LastKey(uint32_t, int64_t) { return g_LastKeyDown; }
int64_t ClickFlags(uint32_t, int64_t) { return g_ClickFlags; }

// An index without a dropped file yields an empty string and reports error 107010, so `out` never
// keeps its earlier text.
void DroppedName(uint32_t, int64_t p, std::string& out) {
    if (!DroppedFileName(p, out)) {
        out.clear();
        ReportErrorAt(107010, true);
    }
}

void MainGameScreen(int32_t& width, int32_t& height) {
    width = g_WindowRecords[0].mWidth;
    height = g_WindowRecords[0].mHeight;
}

}  // namespace

void BindWindowSystemVariables() {
    BindStringSystemVariable(14, &DroppedName);
    BindIntSystemVariable(15, &DroppedCount);
    BindIntSystemVariable(114, &ScreenBits);
    BindIntSystemVariable(115, &DesktopSide);
    BindIntSystemVariable(116, &DesktopSide);
    // These bounds are what keeps n - 117 inside the four-entry table of WindowRequest.
    for (uint32_t n = 117; n <= 120; ++n) BindIntSystemVariable(n, &WindowRequest);
    BindIntSystemVariable(132, &MenuCommand);
    for (uint32_t n = 133; n <= 137; ++n) BindIntSystemVariable(n, &PointerX);
    for (uint32_t n = 138; n <= 142; ++n) BindIntSystemVariable(n, &PointerY);
    BindIntSystemVariable(145, &LastKey);
    BindIntSystemVariable(146, &ClickFlags);
    SetInputCounters(g_KeyCounter.data(), g_KeyPressCount.data());
    SetScreenSizeSource(&MainGameScreen);
}
