#pragma once
// The dialogs draw their texts with the engine's own glyph renderer, which the text subsystem
// installs here; until it does, texts take space but draw nothing.

#include <cstdint>
#include <string_view>

namespace ui {

// BGRA pixels, top row first, pitch width x 4.
struct DialogCanvas {
    uint8_t* mPixels = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

struct DialogTextPainter {
    // Draws `utf8` in the face (UTF-8 name) at `pixels` height with the top-left of its first
    // cell at (x, y), colour 0xRRGGBB blended over the canvas; characters whose cells do not
    // fit are left out. Returns the advance.
    int32_t (*mDraw)(const DialogCanvas& canvas, int32_t x, int32_t y, std::string_view utf8, std::string_view face,
                     int32_t pixels, uint32_t color);
    int32_t (*mMeasure)(std::string_view utf8, std::string_view face, int32_t pixels);
};

namespace dialog_text_defaults {
int32_t DrawNothing(const DialogCanvas& canvas, int32_t x, int32_t y, std::string_view utf8, std::string_view face,
                    int32_t pixels, uint32_t color);
int32_t HalfCells(std::string_view utf8, std::string_view face, int32_t pixels);
}  // namespace dialog_text_defaults

constexpr DialogTextPainter NoDialogTextPainter() {
    return {&dialog_text_defaults::DrawNothing, &dialog_text_defaults::HalfCells};
}

void SetDialogTextPainter(const DialogTextPainter& painter);
const DialogTextPainter& DialogText();

}  // namespace ui
