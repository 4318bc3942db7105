/*
 * Draws single characters into the caller's 1-bit bitmap with FreeType. RasterizeCharacter picks
 * the face file, gets the open face from OpenFace, sizes it by ScaleFor, renders the glyph in
 * monochrome and copies its ink pixel by pixel, clipped to the square. Opened faces stay in the
 * shared g_OpenFaces map, and each call sets the size again because a face may last have been used
 * at another height.
 */
#include "platform/font/glyph_raster.h"

#include <algorithm>
#include <string>

#include "platform/font/state.h"
// FreeType names its headers through macros that state.h's ft2build.h defines.
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace font {
namespace {

// The NUL keeps path and index apart in the key, as no path can contain one. A file that fails to
// open is not remembered, so the next call tries it again. The map owns the returned face; callers
// must not free it.
FT_Face OpenFace(const FontFile& file) {
    std::string key = file.mPath;
    key += '\0';
    key += std::to_string(file.mIndex);
    auto found = g_OpenFaces.find(key);
    if (found != g_OpenFaces.end()) return found->second;
    if (g_FreeType == nullptr && FT_Init_FreeType(&g_FreeType) != 0) {
        g_FreeType = nullptr;
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(g_FreeType, file.mPath.c_str(), file.mIndex, &face) != 0) return nullptr;
    g_OpenFaces.emplace(std::move(key), face);
    return face;
}

// GDI scales a font so that its Windows ascent and descent together make the requested
// height, and puts the baseline at the scaled ascent.
struct Scale {
    FT_UInt mPixelsPerEm;
    int32_t mAscent;
};

// With 2048 units per em, ascent 1800, descent 600 and height 24, the total is 2400. That gives 20
// pixels per em and a baseline 18 pixels below the top.
Scale ScaleFor(FT_Face face, int32_t height) {
    // FreeType gives the descender as a negative number for depth below the baseline, hence the
    // sign change. These values stand when the font has no usable Windows metrics.
    int64_t ascent = face->ascender, descent = -face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
    }
    int64_t em = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    int64_t total = ascent + descent;
    // Without usable metrics the em square stands for the whole height, with four fifths of it
    // above the baseline.
    if (total <= 0) {
        ascent = em * 4 / 5;
        total = em;
    }
    int64_t ppem = std::max<int64_t>(1, (height * em + total / 2) / total);
    return {static_cast<FT_UInt>(std::min<int64_t>(ppem, 0xFFFF)), static_cast<int32_t>((height * ascent + total / 2) / total)};
}

bool InkAt(const FT_Bitmap& bitmap, uint32_t row, uint32_t column) {
    const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    // A negative pitch means the rows are stored bottom first, so the row is counted from the
    // other end.
    if (bitmap.pitch < 0) line = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.rows - 1 - row) * -bitmap.pitch;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[column / 8] & (0x80 >> (column % 8))) != 0;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) return line[column] >= 128;
    return false;
}

}  // namespace

std::optional<int32_t> RasterizeCharacter(const FontFamily& family, uint32_t codepoint, int32_t height, bool bold,
                                          uint8_t* bits, int32_t side) {
    if (height < 1 || side < 8) return std::nullopt;
    bool ownBold = bold && family.mBold.has_value();
    FT_Face face = OpenFace(ownBold ? *family.mBold : family.mRegular);
    if (face == nullptr) return std::nullopt;
    Scale scale = ScaleFor(face, height);
    if (FT_Set_Pixel_Sizes(face, 0, scale.mPixelsPerEm) != 0) return std::nullopt;
    bool embolden = bold && !ownBold;
    // An embedded bitmap has no outline to thicken, so simulated bold asks for the outline
    // instead.
    FT_Int32 flags = FT_LOAD_TARGET_MONO | (embolden ? FT_LOAD_NO_BITMAP : 0);
    // A character the font lacks maps to glyph 0, the font's missing-glyph shape, which is drawn
    // like any other. A glyph that fails to load leaves the bitmap alone and returns a width of 0,
    // not nullopt.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, codepoint), flags) != 0) return 0;
    FT_GlyphSlot slot = face->glyph;
    FT_Pos advance = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (embolden) {
            // The product is the em size in 26.6 fixed point. At 24 pixels per em it is 1536, and
            // a 24th of that is 64, one whole pixel.
            FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
            // FreeType widens the outline to the right, as GDI widens a simulated bold glyph.
            FT_Outline_Embolden(&slot->outline, strength);
            advance += strength;
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return static_cast<int32_t>((advance + 32) >> 6);
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // bitmap_top counts upwards from the baseline: with the ascent at 18 and a top of 15, the
    // first row lands on y = 3.
    int32_t left = slot->bitmap_left, top = scale.mAscent - slot->bitmap_top;
    int32_t stride = side / 8;
    for (uint32_t row = 0; row < bitmap.rows; ++row) {
        int32_t y = top + static_cast<int32_t>(row);
        if (y < 0 || y >= side) continue;
        for (uint32_t column = 0; column < bitmap.width; ++column) {
            int32_t x = left + static_cast<int32_t>(column);
            if (x < 0 || x >= side || !InkAt(bitmap, row, column)) continue;
            // For x = 10 this clears mask 0x20 in the row's second byte.
            bits[static_cast<size_t>(y) * stride + x / 8] &= static_cast<uint8_t>(~(0x80u >> (x % 8)));
        }
    }
    // The advance is in 64ths of a pixel; adding 32 before the shift rounds it to the nearest
    // pixel.
    return static_cast<int32_t>((advance + 32) >> 6);
}

}  // namespace font
