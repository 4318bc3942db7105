/*
 * Turns one character into a square 1-bit bitmap held by a font slot and works out how far the pen
 * moves for it. RasterizeGlyphIn first rebuilds the slot's bitmap if its parameters changed, then
 * has Raster fill it from the shared glyph cache or from the font library, and last derives the
 * advance from the ink or from the cell. In the bitmap a 1 bit is blank and a 0 bit is ink. The
 * slot keeps the bitmap, the character and the advance after the call, until the next character
 * overwrites them.
 */
#include "text/glyph_rasterize.h"

#include <algorithm>

#include "core/error_report.h"
#include "platform/font/glyph_raster.h"
#include "text/sjis_codepoint.h"
#include "text/state.h"

namespace {

// The font height is compared besides the size because smoothing multiplies it by four, so
// switching smoothing at an unchanged size also forces a rebuild.
bool NeedsRebuild(const FontSlot& slot, int32_t size, int32_t cellHeight, uint8_t bold, int32_t fontHeight) {
    return !slot.mBuilt || slot.mBuiltFace != slot.mFace || slot.mBuiltSize != size ||
           slot.mBuiltCellHeight != cellHeight || slot.mBuiltBold != bold || slot.mBuiltFontHeight != fontHeight;
}

void Rebuild(FontSlot& slot, int32_t size, int32_t cellHeight, uint8_t bold, int32_t fontHeight) {
    int32_t side = GlyphSide(size);
    slot.mSide = side;
    // One bit per pixel, blank at first: size 20 gives a side of 32 * 2 + 64 = 128 and 128 * 128 /
    // 8 = 2048 bytes. The side is a multiple of 32, so a row fills whole bytes.
    slot.mBits.assign(static_cast<size_t>(side) * side / 8, 0xFF);
    slot.mBuilt = true;
    slot.mBuiltFace = slot.mFace;
    slot.mBuiltSize = size;
    slot.mBuiltCellHeight = cellHeight;
    slot.mBuiltBold = bold;
    slot.mBuiltFontHeight = fontHeight;
}

// The right-most glyph column and the height from the first glyph row to the bottom of the
// bitmap; 0 and 0 for a bitmap without glyph pixels.
GlyphAdvance InkExtent(const FontSlot& slot) {
    int32_t stride = slot.mSide / 8;
    int32_t right = 0, firstRow = -1;
    for (int32_t row = 0; row < slot.mSide; ++row) {
        const uint8_t* line = slot.mBits.data() + static_cast<size_t>(row) * stride;
        // Scanning from the right end means the first byte with a 0 bit holds the row's right-most
        // ink, so the rest of the row can be skipped.
        for (int32_t b = stride - 1; b >= 0; --b) {
            if (line[b] == 0xFF) continue;
            if (firstRow < 0) firstRow = row;
            int32_t lowest = 0;
            while (((line[b] >> lowest) & 1) != 0) ++lowest;  // the right-most 0 bit of the byte
            // Bit 7 is the left-most pixel of a byte. Byte 3 with the value 0xF3 has its lowest 0
            // bit at 2, which is column 3 * 8 + 7 - 2 = 29.
            right = std::max(right, b * 8 + 7 - lowest);
            break;
        }
    }
    return {right, firstRow < 0 ? 0 : slot.mSide - firstRow, true};
}

uint64_t CacheKey(int32_t face, int32_t size, uint8_t smoothing, uint8_t bold, uint16_t code) {
    // The face sits in the upper 32 bits, the size from bit 18, smoothing in bit 17, bold in bit
    // 16 and the character in the low 16. The caller limits the size to 2048, which ends at bit 29
    // and so cannot run into the face.
    return static_cast<uint64_t>(static_cast<uint32_t>(face)) << 32 | static_cast<uint64_t>(size) << 18 |
           static_cast<uint64_t>(smoothing != 0) << 17 | static_cast<uint64_t>(bold != 0) << 16 | code;
}

// FreeType's raster of the character into the slot's bitmap, or the cached copy of an earlier
// one. False when the face cannot be used.
bool Raster(FontSlot& slot, uint16_t code, int32_t size, uint8_t bold, uint8_t smoothing, int32_t fontHeight) {
    uint64_t key = CacheKey(slot.mFace, size, smoothing, bold, code);
    auto cached = g_GlyphCache.find(key);
    if (cached != g_GlyphCache.end()) {
        // The cached bitmap fits the slot because the side depends on the size alone, and the size
        // is part of the key.
        slot.mBits = cached->second.mBits;
        slot.mLastFontAdvance = cached->second.mFontAdvance;
        return true;
    }
    // Blanks the bitmap so that no ink of the previous character remains under the new one.
    std::fill(slot.mBits.begin(), slot.mBits.end(), 0xFF);
    bool faceKnown = slot.mFace >= 0 && static_cast<size_t>(slot.mFace) < g_FontList.size();
    if (!faceKnown) return false;
    std::optional<int32_t> advance = font::RasterizeCharacter(g_FontList[slot.mFace].mFamily, CodepointOfSjis(code),
                                                              fontHeight, bold != 0, slot.mBits.data(), slot.mSide);
    if (!advance) return false;
    slot.mLastFontAdvance = *advance;
    // There is no eviction of single glyphs: when the next bitmap would pass the limit, the whole
    // cache is dropped and counting starts again. The count covers bitmap bytes, not the map's own
    // overhead.
    if (g_GlyphCacheSize + slot.mBits.size() > kGlyphCacheBytes) {
        g_GlyphCache.clear();
        g_GlyphCacheSize = 0;
    }
    g_GlyphCacheSize += slot.mBits.size();
    g_GlyphCache.emplace(key, CachedGlyph{slot.mBits, *advance});
    return true;
}

}  // namespace

GlyphAdvance RasterizeGlyphIn(FontSlot& slot, uint16_t code, int32_t size, int32_t cellHeight, uint8_t bold,
                              uint8_t smoothing) {
    // Cleared before the checks, so that a refused size or a failed face leaves a last advance of
    // 0 and not that of an earlier character.
    slot.mLastAdvanceX = slot.mLastAdvanceY = 0;
    if (size < 1 || size > kGlyphSizeLimit) return {};
    int32_t scale = smoothing != 0 ? 4 : 1;
    int32_t fontHeight = scale * size;
    if (NeedsRebuild(slot, size, cellHeight, bold, fontHeight)) Rebuild(slot, size, cellHeight, bold, fontHeight);
    if (!Raster(slot, code, size, bold, smoothing, fontHeight)) {
        ReportError(102040, true);
        return {};
    }
    slot.mLastChar = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF)};

    GlyphAdvance advance;
    if (g_FontList[slot.mFace].mProportional == 1) {
        // The ink is measured in bitmap pixels, so the four-times bitmap of smoothing is scaled
        // back to cell pixels.
        GlyphAdvance ink = InkExtent(slot);
        // With size 20 and smoothing, ink up to column 61 gives 61 / 4 + 4 = 19; column 80 would
        // give 24 and is held to the size, 20.
        advance.mWidth = std::min(size, ink.mWidth / scale + 4);
        advance.mHeight = std::min(cellHeight, ink.mHeight / scale + 4);
    } else {
        // Codes above 0xFF are two-byte characters and take the full cell; one-byte characters
        // take half, rounded down, so size 21 gives 10.
        advance.mWidth = code > 0xFF ? size : size / 2;
        advance.mHeight = cellHeight;
    }
    advance.mRasterized = true;
    slot.mLastAdvanceX = advance.mWidth;
    slot.mLastAdvanceY = advance.mHeight;
    return advance;
}

GlyphAdvance RasterizeGlyph(uint16_t code, int32_t size, int32_t cellHeight, uint8_t bold, uint8_t smoothing) {
    return RasterizeGlyphIn(g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)], code, size, cellHeight, bold,
                            smoothing);
}
