#pragma once
// Stamping one character into pixels: the cell with its corner colours, rotation, overwrite
// mode and smoothing, drawn once, as an outline of nine copies or as a drop shadow.

#include <cstdint>

#include "text/text_layer_access.h"

struct FontSlot;
struct ObjectNode;

struct GlyphStyle {
    int32_t mColor = 0xFFFFFF;
    int32_t mColor2 = -1;  // -1: the same as mColor
    uint8_t mGradient = 0;
    uint8_t mRotation = 0;
    int32_t mSize = 20;        // cell width
    int32_t mCellHeight = 20;
    uint8_t mBold = 0;
    uint8_t mSmoothing = 1;
    uint8_t mOverwrite = 0;
};

// The rectangle the copies of one glyph wrote into; empty when nothing was drawn.
struct DrawnArea {
    int32_t mLeft = 0, mTop = 0, mRight = 0, mBottom = 0;  // right and bottom exclusive
    bool Empty() const { return mRight <= mLeft || mBottom <= mTop; }
};

// Rasterises `code` in `slot` and stamps it with its top-left cell pixel at (x, y) into
// `target`; the edge value selects one copy (0), nine copies at -e, 0, +e (1..10) or three
// copies at e - 10 (above 10). A copy whose cell is not wholly inside the target is not drawn.
// Returns the advance width, whether or not anything was drawn.
int32_t StampGlyph(FontSlot& slot, uint16_t code, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y,
                   const GlyphTarget& target, DrawnArea& area);

// The stamping alone, of whatever the slot's bitmap holds (rasterised for `style`).
void StampRaster(const FontSlot& slot, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y,
                 const GlyphTarget& target, DrawnArea& area);

// DrawGlyph with the current slot into a layer: the layer's pixels through the layer access,
// which then hears of the drawn area. A layer without pixels draws nothing, but the advance
// is the same.
int32_t DrawGlyph(uint16_t code, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y, ObjectNode* layer);
