/*
 * Shows a box through g_UiBackend, or SDL's backend when none is set, and falls back to the
 * headless one when that cannot show it. The pressed index becomes the button's id.
 */
#include "platform/ui/button_box.h"

#include "common/utf8.h"
#include "platform/ui/headless/headless_dialog.h"
#include "platform/ui/sdl/sdl_dialog.h"
#include "platform/ui/state.h"

namespace ui {

int ShowButtonBox(const ButtonBox& box) {
    const UiBackend& backend = g_UiBackend != nullptr ? *g_UiBackend : SdlUiBackend();
    for (;;) {
        std::optional<int> pressed = backend.mShow(box);
        if (!pressed) pressed = HeadlessUiBackend().mShow(box);
        if (*pressed >= 0 && static_cast<size_t>(*pressed) < box.mButtons.size()) {
            return box.mButtons[static_cast<size_t>(*pressed)].mId;
        }
        // Without an escape button, a box closed unpressed is shown again.
        if (box.mEscape >= 0) return box.mButtons[static_cast<size_t>(box.mEscape)].mId;
    }
}

std::string DisplayLabel(std::string_view label) { return EncodeUtf8(ShowLabel(label).mText); }

}  // namespace ui
