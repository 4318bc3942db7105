/*
 * Shows pop-up menus in two steps: a request stores the set and the pointer's position, and a
 * later call consumes it and pushes the choice as an event.
 */
#include "menus/popup_menu.h"

#include "menus/build_menu.h"
#include "platform/video/video.h"
#include "core/state.h"
#include "window/input/state.h"
#include "window/state.h"

void RequestPopupMenuAtPointer(size_t set) {
    int x = 0, y = 0;
    video::GetCursorPosition(x, y);
    g_PopupMenuRequest = static_cast<uint8_t>(set);
    g_PopupMenuX = x;
    g_PopupMenuY = y;
}

void ShowRequestedPopupMenu() {
    if (g_PopupMenuRequest == 0) return;
    size_t set = g_PopupMenuRequest;
    // Cleared before the early returns, so a replayed run or an unbuilt set leaves no request
    // behind.
    g_PopupMenuRequest = 0;
    // A replayed journal holds the choice made in the recorded run.
    if (g_JournalMode == JournalMode::Replay) return;
    std::optional<ui::Menu> menu = SetMenuToShow(set);
    if (!menu) return;
    std::optional<uint32_t> chosen = ui::TrackPopupMenu(*menu, g_PopupMenuX, g_PopupMenuY);
    video::Event command;
    command.mKind = video::EventKind::MenuCommand;
    command.mWindow = g_WindowRecords[0].mHwnd;
    // Closing the menu without a choice still pushes an event, with code 0.
    command.mCode = static_cast<int>(chosen.value_or(0));
    video::PushEvent(command);
}
