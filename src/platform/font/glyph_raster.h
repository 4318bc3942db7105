#pragma once
// One character drawn in black into a square 1-bit bitmap, as GDI's TextOut at (0, 0) draws
// it into the engine's glyph bitmap.

#include <cstdint>
#include <optional>

#include "platform/font/font_catalog.h"

namespace font {

// Draws `codepoint` (Unicode) with the cell's top-left corner at the bitmap's and the baseline
// at the font's ascent. `height` is the GDI font height in pixels (ascent + descent), at least
// 1. `bits` holds `side` rows of side / 8 bytes (side a multiple of 8), the leftmost pixel in
// each byte's high bit; glyph pixels are cleared to 0 and nothing else is touched, so the
// caller fills the bitmap with 0xFF first. Bold takes the family's bold face, or emboldens the
// regular one by a 24th of the size. Returns the font's own advance width in pixels (what GDI's
// text functions advance by), nothing when the face cannot be opened or sized.
std::optional<int32_t> RasterizeCharacter(const FontFamily& family, uint32_t codepoint, int32_t height, bool bold,
                                          uint8_t* bits, int32_t side);

}  // namespace font
