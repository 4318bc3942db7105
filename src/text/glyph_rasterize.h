#pragma once
// Rasterising one character into a font slot's square 1-bit glyph bitmap and measuring it.

#include <cstdint>

struct FontSlot;

// The side of the square glyph bitmap for a cell width: 32 x (size / 8) + 64.
constexpr int32_t GlyphSide(int32_t size) { return 32 * (size / 8) + 64; }

// Cell widths outside this range rasterise nothing (advance 0): below 1 there is no cell, and
// above it no layer can hold the cell while the bitmap would grow past 8 MB.
inline constexpr int32_t kGlyphSizeLimit = 2048;

struct GlyphAdvance {
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mRasterized = false;  // false: nothing to draw (no cell, or the face failed)
};

// `code`: one byte, or lead << 8 | trail for a two-byte character. Draws the character into
// the slot's bitmap (rebuilt when the face, size, cell height, bold or font height changed)
// and returns its advance, also kept as the slot's last advance. A face that cannot be used
// reports 102040 and gives an advance of 0.
GlyphAdvance RasterizeGlyphIn(FontSlot& slot, uint16_t code, int32_t size, int32_t cellHeight, uint8_t bold,
                              uint8_t smoothing);
// The same on the current slot.
GlyphAdvance RasterizeGlyph(uint16_t code, int32_t size, int32_t cellHeight, uint8_t bold, uint8_t smoothing);
