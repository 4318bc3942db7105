#pragma once
// A dialog as pixels: the face, the controls, the focus, the caret and the text the input
// method is composing.

#include <cstdint>
#include <vector>

#include "platform/ui/dialog_kit.h"

namespace ui {

struct DialogPicture {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;  // BGRA, opaque
};

DialogPicture PaintDialog(const DialogState& state);

// Where the caret of the focused edit field is in window pixels (for the input method's
// candidate window); nothing when no edit field has the focus.
std::optional<PixelRect> CaretPixels(const DialogState& state);

}  // namespace ui
