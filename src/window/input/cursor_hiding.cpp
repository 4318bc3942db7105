/*
 * Decides when the mouse cursor hides and returns, and keeps the outcome in g_CursorRequest (1
 * show, 2 hide, 0 nothing) until ApplyCursorRequest hands it to the desktop. A held key arms a
 * delay in the main window's record; once it has run out the cursor hides, and using the pointer
 * brings it back. A later request overwrites an earlier one, so the last before the apply counts.
 */
#include "window/input/cursor_hiding.h"

#include "platform/video/video.h"
#include "window/input/state.h"
#include "window/state.h"

namespace {

bool Held(uint32_t slot) { return g_KeyCounter[slot] > 0; }

}  // namespace

void ShowCursorAgain() {
    // While the cursor is visible this leaves at once, so an armed delay keeps running.
    if (g_CursorVisible != 0) return;
    g_WindowRecords[0].mCursorHideArmed = false;
    g_CursorRequest = 1;
    g_CursorVisible = 1;
}

void HideCursor() {
    if (g_CursorVisible == 0) return;
    g_CursorRequest = 2;
    g_CursorVisible = 0;
}

void UpdateCursorHiding(uint32_t now) {
    WindowRecord& main = g_WindowRecords[0];
    // Arming happens once, so further keys do not move the start. Start 1000 with delay 3000 hides
    // from 4001 on.
    if (g_CursorHideEnabled && !main.mCursorHideArmed && Held(kSlotAnyKey)) {
        main.mCursorHideArmed = true;
        main.mCursorHideStart = now;
    }
    if (!main.mCursorHideArmed) return;
    // The delay is counted in the clock's wrapping arithmetic.
    if (static_cast<int32_t>(now - (main.mCursorHideStart + g_CursorHideDelay)) > 0) HideCursor();
    if (!g_CursorHideEnabled) return;
    bool pointerUsed = main.mMouseFar || g_MenuStripShown ||
                       (Held(kSlotMouseMoved) && main.mShowCursorOnMove != 0) ||
                       ((Held(kSlotLeftButton) || Held(kSlotRightButton) || Held(kSlotMiddleButton)) &&
                        main.mShowCursorOnButton != 0) ||
                       ((Held(kSlotWheelAway) || Held(kSlotWheelTowards)) && main.mShowCursorOnWheel != 0);
    // Tested after the hiding above, so pointer use in the same update turns a fresh hide request
    // into a show.
    if (pointerUsed) ShowCursorAgain();
}

void ApplyCursorRequest() {
    if (g_CursorRequest == 1) video::ShowCursor(true);
    if (g_CursorRequest == 2) video::ShowCursor(false);
    g_CursorRequest = 0;
}

void SetCursorShown(bool shown) {
    g_CursorRequest = shown ? 1 : 2;
    g_CursorVisible = shown ? 1 : 0;
}
