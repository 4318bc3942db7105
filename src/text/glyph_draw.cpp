/*
 * Draws one character into a target of four bytes per pixel, with gradient, rotation, edge copies
 * and smoothing. DrawGlyph takes the current font slot and a layer's pixels, StampGlyph rasterises
 * the character into the slot's bitmap, and StampRaster stamps that bitmap once per edge offset.
 * Colours are interpolated between four corner colours, while smoothed opacity comes from the
 * coverage tables, which must be built beforehand. The area covered is collected on the way and
 * reported to the layer.
 */
#include "text/glyph_draw.h"

#include <algorithm>
#include <array>

#include "text/glyph_rasterize.h"
#include "text/state.h"

namespace {

struct Rgb {
    int32_t mChannel[3];  // B, G, R as stored in the pixel
};

// The lowest byte of the colour is blue: 0xFF8000 becomes 0, 128, 255.
Rgb RgbOf(int32_t color) {
    return {{color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF}};
}

Rgb Midpoint(const Rgb& a, const Rgb& b) {
    Rgb m;
    for (int k = 0; k < 3; ++k) m.mChannel[k] = a.mChannel[k] + (b.mChannel[k] - a.mChannel[k]) / 2;
    return m;
}

// The corners top left, top right, bottom left, bottom right of each pattern: 0 A, 1 B, 2 M.
constexpr std::array<std::array<uint8_t, 4>, 9> kPatterns = {{
    {0, 0, 0, 0}, {0, 0, 1, 1}, {1, 1, 0, 0}, {0, 1, 0, 1}, {1, 0, 1, 0},
    {0, 2, 2, 1}, {2, 0, 1, 2}, {1, 2, 2, 0}, {2, 1, 0, 2},
}};
// [gradient][rotation]: the pattern that keeps the gradient's direction on the screen when
// the cell is turned.
constexpr std::array<std::array<uint8_t, 4>, 9> kPatternOf = {{
    {0, 0, 0, 0}, {1, 3, 2, 4}, {2, 4, 1, 3}, {3, 2, 4, 1}, {4, 1, 3, 2},
    {5, 8, 7, 6}, {6, 5, 8, 7}, {7, 6, 5, 8}, {8, 7, 6, 5},
}};

struct Corners {
    Rgb mCorner[4];
};

// Gradient 1 upright uses pattern 1, with the first colour at both top corners. Turned once it
// uses pattern 3, with the first colour at both left corners, because the cell's left column then
// lands at the top of the screen. A second colour of -1 repeats the first.
Corners CornersOf(const GlyphStyle& style, uint8_t rotation) {
    Corners corners{};
    if (style.mGradient > 8) return corners;  // black
    Rgb a = RgbOf(style.mColor);
    Rgb b = style.mColor2 == -1 ? a : RgbOf(style.mColor2);
    Rgb choice[3] = {a, b, Midpoint(a, b)};
    const auto& pattern = kPatterns[kPatternOf[style.mGradient][rotation]];
    for (int c = 0; c < 4; ++c) corners.mCorner[c] = choice[pattern[c]];
    return corners;
}

int32_t Lerp(int32_t from, int32_t to, int32_t step, int32_t steps) {
    return steps <= 0 ? from : from + (to - from) * step / steps;
}

struct Placement {
    int32_t mX, mY;
    int32_t mWidth, mHeight;  // the cell
    uint8_t mRotation;
};

// Where cell pixel (row i, column j) lands when the cell is turned clockwise.
void Destination(const Placement& p, int32_t i, int32_t j, int32_t& dx, int32_t& dy) {
    // For a cell 10 wide and 20 high at (0, 0), turned once, the pixel in row 0, column 0 lands at
    // (19, 0), the top right.
    switch (p.mRotation) {
        case 1: dx = p.mX + p.mHeight - 1 - i, dy = p.mY + j; break;
        case 2: dx = p.mX + p.mWidth - 1 - j, dy = p.mY + p.mHeight - 1 - i; break;
        case 3: dx = p.mX + i, dy = p.mY + p.mWidth - 1 - j; break;
        default: dx = p.mX + j, dy = p.mY + i; break;
    }
}

bool BoxInside(int32_t x, int32_t y, int32_t width, int32_t height, const GlyphTarget& target) {
    // The sums are made in 64 bits so that a far-off position cannot wrap. A box at x 620 with
    // width 20 fits a target 640 wide, since 639 < 640.
    return x >= 0 && y >= 0 && static_cast<int64_t>(x) + width - 1 < target.mWidth &&
           static_cast<int64_t>(y) + height - 1 < target.mHeight;
}

// The cell lies inside as it is, and also turned: a turned cell that is not square would
// otherwise reach past the target.
bool CellInside(const Placement& p, const GlyphTarget& target) {
    bool turned = p.mRotation == 1 || p.mRotation == 3;
    return BoxInside(p.mX, p.mY, p.mWidth, p.mHeight, target) &&
           (!turned || BoxInside(p.mX, p.mY, p.mHeight, p.mWidth, target));
}

uint8_t Byte(int32_t v) { return static_cast<uint8_t>(v); }

// Opacity 0..255 becomes a weight of 1..256, so 255 over an opaque pixel replaces the colour
// exactly. Over a pixel of alpha 0 the divisor equals the weight, so the colour is taken whole and
// alpha alone carries the opacity.
void Blend(uint8_t* pixel, const int32_t* color, int32_t opacity) {
    int32_t u = opacity + 1;
    int32_t a = pixel[3];
    int32_t alpha = a + u - 1 - a * u / 256;
    for (int k = 0; k < 3; ++k) pixel[k] = Byte(pixel[k] + (color[k] - pixel[k]) * u / (alpha + 1));
    pixel[3] = Byte(alpha);
}

// The opacity of cell pixel (block row r, column j) in the four-times bitmap.
int32_t Coverage(const FontSlot& slot, int32_t blockRow, int32_t j) {
    int32_t stride = slot.mSide / 8;
    // One byte spans eight bitmap columns, hence two cell pixels: column 5 reads the low half of
    // byte 2. Four rows of four bits keep n at 16 or below.
    int32_t byteIndex = j / 2;
    if (byteIndex >= stride) return 0;
    int32_t n = 0;
    for (int32_t row = 4 * blockRow; row < 4 * blockRow + 4; ++row) {
        uint16_t both = g_CoverageTable[slot.mBits[static_cast<size_t>(row) * stride + byteIndex]];
        n += (j % 2 == 0) ? both >> 8 : both & 0xFF;
    }
    return g_CoverageAlpha[n];
}

bool GlyphBit(const FontSlot& slot, int32_t row, int32_t j) {
    int32_t stride = slot.mSide / 8;
    if (j / 8 >= stride) return false;
    // A clear bit is ink, and the leftmost column is the highest bit: column 10 is bit 5 of byte
    // 1.
    return ((slot.mBits[static_cast<size_t>(row) * stride + j / 8] >> (7 - j % 8)) & 1) == 0;
}

// One copy of the rasterised glyph; true when it was drawn.
bool StampCopy(const FontSlot& slot, const GlyphStyle& style, const Corners& corners, const Placement& p,
               const GlyphTarget& target) {
    // A copy that does not fit is left out whole, so the pixel writes below need no clipping.
    if (!CellInside(p, target)) return false;
    // Cell row i reads bitmap row 100 i / (100 cell height / size): the glyph is stretched to
    // the cell height. A cell far flatter than it is wide has no row to read.
    int32_t rowDivisor = static_cast<int32_t>(100LL * p.mHeight / p.mWidth);
    // Size 20 and cell height 30 give 150, so cell row 29 reads row 19, the last one.
    if (rowDivisor <= 0) return false;
    bool smooth = style.mSmoothing != 0;
    const Rgb* c = corners.mCorner;
    for (int32_t i = 0; i < p.mHeight; ++i) {
        int32_t row = static_cast<int32_t>(100LL * i / rowDivisor);
        // Smoothing needs bitmap rows 4 * row to 4 * row + 3. The divisor is rounded down, which
        // can lead past the bitmap; such rows leave the target as it was.
        if ((smooth ? 4 * static_cast<int64_t>(row) + 3 : row) >= slot.mSide) continue;
        int32_t left[3], right[3];
        for (int k = 0; k < 3; ++k) {
            left[k] = Lerp(c[0].mChannel[k], c[2].mChannel[k], i, p.mHeight - 1);
            right[k] = Lerp(c[1].mChannel[k], c[3].mChannel[k], i, p.mHeight - 1);
        }
        for (int32_t j = 0; j < p.mWidth; ++j) {
            int32_t color[3];
            for (int k = 0; k < 3; ++k) color[k] = Lerp(left[k], right[k], j, p.mWidth - 1);
            int32_t dx = 0, dy = 0;
            Destination(p, i, j, dx, dy);
            uint8_t* pixel = target.mPixels + (static_cast<size_t>(dy) * target.mWidth + dx) * 4;
            if (smooth) {
                int32_t opacity = Coverage(slot, row, j);
                if (style.mOverwrite == 1) {
                    Blend(pixel, color, opacity);
                } else {
                    pixel[0] = Byte(color[0]), pixel[1] = Byte(color[1]), pixel[2] = Byte(color[2]);
                    pixel[3] = Byte(opacity);
                }
            } else if (GlyphBit(slot, row, j)) {
                pixel[0] = Byte(color[0]), pixel[1] = Byte(color[1]), pixel[2] = Byte(color[2]), pixel[3] = 255;
            } else if (style.mOverwrite != 1) {
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
            }
        }
    }
    return true;
}

void Include(DrawnArea& area, const Placement& p) {
    bool turned = p.mRotation == 1 || p.mRotation == 3;
    int32_t right = p.mX + (turned ? p.mHeight : p.mWidth), bottom = p.mY + (turned ? p.mWidth : p.mHeight);
    // An empty area is replaced rather than merged, so its bounds do not stretch the result. Right
    // and bottom are one past the last pixel.
    if (area.Empty()) {
        area = {p.mX, p.mY, right, bottom};
        return;
    }
    area.mLeft = std::min(area.mLeft, p.mX);
    area.mTop = std::min(area.mTop, p.mY);
    area.mRight = std::max(area.mRight, right);
    area.mBottom = std::max(area.mBottom, bottom);
}

}  // namespace

void StampRaster(const FontSlot& slot, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y,
                 const GlyphTarget& target, DrawnArea& area) {
    area = {};
    // Past this check the size is at least 1, which StampCopy relies on when it divides by the
    // width.
    if (target.mPixels == nullptr || slot.mSide < 8 || slot.mBits.size() < static_cast<size_t>(slot.mSide) * slot.mSide / 8 ||
        style.mSize < 1 || style.mSize > kGlyphSizeLimit) {
        return;
    }
    // Rotations the table does not know are drawn upright.
    uint8_t rotation = style.mRotation <= 3 ? style.mRotation : 0;
    Corners corners = CornersOf(style, rotation);
    std::array<std::array<int32_t, 2>, 9> offsets{};
    size_t copies = 0;
    if (edge <= 0) {
        offsets[copies++] = {0, 0};
    } else if (edge <= 10) {
        // Edge 3 gives nine copies at offsets -3, 0 and 3 on each axis, the centre included.
        for (int32_t i = -1; i <= 1; ++i)
            for (int32_t j = -1; j <= 1; ++j) offsets[copies++] = {i * edge, j * edge};
    } else {
        // Edge 12 gives d = 2 and copies at (2, 0), (0, 2) and (2, 2), with none at the glyph's
        // own place.
        int32_t d = edge - 10;
        offsets[copies++] = {d, 0};
        offsets[copies++] = {0, d};
        offsets[copies++] = {d, d};
    }
    for (size_t n = 0; n < copies; ++n) {
        Placement p{x + offsets[n][0], y + offsets[n][1], style.mSize, style.mCellHeight, rotation};
        if (StampCopy(slot, style, corners, p, target)) Include(area, p);
    }
}

int32_t StampGlyph(FontSlot& slot, uint16_t code, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y,
                   const GlyphTarget& target, DrawnArea& area) {
    area = {};
    GlyphAdvance advance = RasterizeGlyphIn(slot, code, style.mSize, style.mCellHeight, style.mBold, style.mSmoothing);
    if (advance.mRasterized) StampRaster(slot, style, edge, x, y, target, area);
    // The advance is returned even when nothing was drawn, so the caller can still place the next
    // character.
    return advance.mWidth;
}

int32_t DrawGlyph(uint16_t code, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y, ObjectNode* layer) {
    GlyphTarget target;
    // Without a layer or its pixels the target stays empty: nothing is drawn, but the character
    // still goes through the rasteriser and its advance is returned.
    if (layer == nullptr || !TextLayers().mTarget(layer, target)) target = {};
    DrawnArea area;
    int32_t advance = StampGlyph(g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)], code, style, edge, x, y, target,
                                 area);
    if (!area.Empty()) {
        TextLayers().mDrawn(layer, area.mLeft, area.mTop, area.mRight - area.mLeft, area.mBottom - area.mTop);
    }
    return advance;
}
