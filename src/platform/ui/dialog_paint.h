#pragma once
// A dialog as pixels: the face, the controls, the focus, the caret and the text the input
// method is composing.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/dialog_kit.h"

namespace ui {

struct DialogPicture {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;  // BGRA, opaque
};

DialogPicture PaintDialog(const DialogState& state);

// A text in the dialog's font: its lines within `width` pixels (broken at line feeds and, with
// `wrap`, wherever the next character would pass the width), each [begin, end) in characters;
// and the width of one line.
std::vector<std::pair<size_t, size_t>> DialogTextLines(const DialogTemplate& dialog, const std::u32string& text,
                                                       int32_t width, bool wrap);
int32_t DialogTextWidth(const DialogTemplate& dialog, std::u32string_view text);

// Where the caret of the focused edit field is in window pixels (for the input method's
// candidate window); nothing when no edit field has the focus.
std::optional<PixelRect> CaretPixels(const DialogState& state);

}  // namespace ui
