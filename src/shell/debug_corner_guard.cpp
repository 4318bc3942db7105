/*
 * Gathers the desktop corners the pointer has visited over many calls and offers to quit once all
 * four are in. The script machine calls the check through a hook set only in debug mode.
 */
#include "shell/debug_corner_guard.h"

#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "script/script_pass.h"

namespace {
uint8_t g_CornerBits = 0;
}

uint8_t DebugCornerBit(int x, int y, int width, int height) {
    // Each edge is nine pixels deep: on a width of 1920, x from 0 to 8 is left and from 1911 is
    // right.
    bool left = x <= 8, right = x >= width - 9, top = y <= 8, bottom = y >= height - 9;
    if (left && top) return 1;
    if (left && bottom) return 2;
    if (right && top) return 4;
    if (right && bottom) return 8;
    return 0;
}

void CheckDebugCorners() {
    int x = 0, y = 0;
    video::GetCursorPosition(x, y);
    video::DesktopInfo desktop = video::GetDesktop();
    g_CornerBits |= DebugCornerBit(x, y, desktop.mWidth, desktop.mHeight);
    if (g_CornerBits != 15) return;
    // Cleared before asking, so after a No all four corners must be visited again.
    g_CornerBits = 0;
    int answer = ui::MessageBox(ui::EngineCaption(Utf8ToCp932("[デバッグ機能]")),
                                EngineText(Utf8ToCp932("マウスによる画面四隅への移動を検出しました。\n\n強制的に終了します。よろしいですか？")),
                                ui::kMbYesNo | ui::kMbIconInformation);
    if (answer == ui::kIdYes) g_QuitRequested = true;
}

void InstallDebugCornerGuard() {
    g_CornerBits = 0;
    SetDebugCommandHook(g_DebugMode ? CheckDebugCorners : nullptr);
}
