/*
 * Closes, maximises and restores game windows and switches the main one in and out of full screen.
 * Little is returned to the caller: outcomes go into shared globals such as g_CloseRequest,
 * g_MaximizeRequest and g_QuitRequested. A quit sets its flag before the window is destroyed.
 */
#include "window/system_commands.h"

#include "common/cp932.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "window/display_fit.h"
#include "window/full_screen.h"
#include "window/game_window.h"
#include "window/input/cursor_hiding.h"
#include "window/state.h"

namespace {

constexpr int64_t kWindowSizeResetCommand = 30001;

// The cursor is brought back first, since automatic hiding may have removed it and the player
// needs it to answer. Frames resume after either answer.
bool ConfirmQuit(const WindowRecord& record) {
    g_FrameSuspended = true;
    ShowCursorAgain();
    ApplyCursorRequest();
    int answer = ui::MessageBox(record.mTitle, EngineText(Utf8ToCp932("終了します。よろしいですか？")),
                                ui::kMbYesNo | ui::kMbIconInformation);
    g_FrameSuspended = false;
    return answer == ui::kIdYes;
}

}  // namespace

void CloseWindowCommand(WindowRecord& record) {
    switch (record.mCloseMode) {
        // The window stays open here; closing it is left to the scripts.
        case 0: g_CloseRequest = 1; return;
        case 1:
            if (!ConfirmQuit(record)) return;
            g_QuitRequested = true;
            break;
        case 2: g_QuitRequested = true; break;
        // Mode 3 lands here: the window goes, but no quit is requested.
        default: break;
    }
    DestroyGameWindow(record);
}

void WindowSizeResetCommand() {
    g_MenuCommand = kWindowSizeResetCommand;
    RequestDeviceRecreation();
}

void ToggleMaximize(WindowRecord& record) {
    if (record.mHwnd < 0) return;
    bool maximized = record.mIndex == 0 ? g_Maximized : video::GetWindowState(record.mHwnd).mMaximized;
    if (maximized) {
        video::RestoreWindow(record.mHwnd);
        g_DesktopRedrawCount = 1;
        return;
    }
    // Scripts are told instead, by index + 1: sub-window 2 writes 3.
    if (record.mMaximizeAllowed == 0) {
        g_MaximizeRequest = static_cast<uint8_t>(record.mIndex + 1);
        return;
    }
    // Set before the call, because OnWindowMaximized reads it to tell this maximise from the
    // player's double-click on the caption.
    g_OwnMaximizePending = true;
    // A window the user may not resize can still be maximised by the game.
    if (record.mIndex == 0 && !g_ResizableWindow && !g_FullScreen)
        video::SetWindowFrame(record.mHwnd, g_FramedWindow, true);
    video::MaximizeWindow(record.mHwnd);
}

void CloseMainWindowNow() {
    g_QuitRequested = true;
    DestroyGameWindow(g_WindowRecords[0]);
    g_Running = false;
}

void ToggleFullScreenCommand() {
    if (g_WindowRecords[0].mHwnd >= 0) SetFullScreen(!g_FullScreen);
}
