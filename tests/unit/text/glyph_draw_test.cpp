// Stamping a glyph into pixels: placement and the inside rule, outline and shadow copies,
// corner colours and gradients, rotation, both overwrite modes, smoothing, stretching.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "text/glyph_draw.h"
#include "text/glyph_rasterize.h"
#include "text/state.h"
#include "text_fixture.h"

namespace {

class GlyphDrawTest : public TextTest {
protected:
    GlyphStyle Plain(int32_t size, int32_t cellHeight, uint8_t overwrite = 1) {
        GlyphStyle style;
        style.mColor = 0xFF8040;
        style.mColor2 = -1;
        style.mGradient = 0;
        style.mSize = size;
        style.mCellHeight = cellHeight;
        style.mSmoothing = 0;
        style.mOverwrite = overwrite;
        return style;
    }
    DrawnArea Stamp(const FontSlot& slot, const GlyphStyle& style, int32_t edge, int32_t x, int32_t y, FakeLayer& l) {
        DrawnArea area;
        StampRaster(slot, style, edge, x, y, TargetOf(l), area);
        return area;
    }
    std::vector<std::pair<int32_t, int32_t>> Opaque(const FakeLayer& l) {
        std::vector<std::pair<int32_t, int32_t>> at;
        for (int32_t y = 0; y < l.mHeight; ++y)
            for (int32_t x = 0; x < l.mWidth; ++x)
                if (l.At(x, y)[3] != 0) at.push_back({x, y});
        return at;
    }
};

using Points = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(GlyphDrawTest, EdgeValueDrawsOneNineOrThreeCopies) {
    struct Case {
        int32_t mEdge;
        Points mExpected;
    };
    const Case cases[] = {
        {0, {{20, 20}}},
        {-3, {{20, 20}}},
        {10, {{10, 10}, {20, 10}, {30, 10}, {10, 20}, {20, 20}, {30, 20}, {10, 30}, {20, 30}, {30, 30}}},
        {1, {{19, 19}, {20, 19}, {21, 19}, {19, 20}, {20, 20}, {21, 20}, {19, 21}, {20, 21}, {21, 21}}},
        {11, {{21, 20}, {20, 21}, {21, 21}}},  // a shadow at 1 pixel, nothing at (20, 20)
        {14, {{24, 20}, {20, 24}, {24, 24}}},
    };
    FontSlot slot = SlotWithInk(64, {{0, 0}});
    for (const Case& c : cases) {
        ObjectNode* node = AddLayer(64, 64);
        Stamp(slot, Plain(4, 4), c.mEdge, 20, 20, Layer(node));
        Points got = Opaque(Layer(node));
        Points want = c.mExpected;
        std::sort(want.begin(), want.end(), [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
        EXPECT_EQ(got, want) << "edge " << c.mEdge;
    }
}

TEST_F(GlyphDrawTest, ACellNotWhollyInsideIsNotDrawnButThePenAdvances) {
    UseInstalledFonts();
    g_FontSlots[0].mFace = FaceIndex("ＭＳ ゴシック");  // fixed pitch: a two-byte character advances by its size
    ASSERT_GE(g_FontSlots[0].mFace, 0);
    ObjectNode* node = AddLayer(30, 30);
    GlyphStyle style = Plain(20, 20, 0);
    uint16_t a = 0x82A0;  // あ
    struct Case {
        int32_t mX, mY;
        bool mDrawn;
    };
    for (Case c : {Case{11, 0, false}, Case{0, 11, false}, Case{-1, 0, false}, Case{0, -1, false}, Case{10, 10, true}}) {
        FakeLayer& l = Layer(node);
        std::fill(l.mPixels.begin(), l.mPixels.end(), 0x55);
        EXPECT_EQ(DrawGlyph(a, style, 0, c.mX, c.mY, node), 20);
        bool changed = std::any_of(l.mPixels.begin(), l.mPixels.end(), [](uint8_t b) { return b != 0x55; });
        EXPECT_EQ(changed, c.mDrawn) << c.mX << "," << c.mY;
    }
    EXPECT_EQ(Layer(node).mDrawnCount, 1);
    // A one-byte character of a fixed-pitch face advances by half the size.
    EXPECT_EQ(DrawGlyph('A', style, 0, 100, 100, node), 10);
}

TEST_F(GlyphDrawTest, CornerPatternsKeepTheirDirectionOnTheScreenForEveryRotation) {
    FontSlot slot = SlotAllInk(64);
    const uint32_t a = 0xFF102030, b = 0xFF405060, m = 0xFF283848;
    // Screen corners top left, top right, bottom left, bottom right for each gradient.
    const std::array<uint32_t, 4> expected[] = {
        {a, a, a, a}, {a, a, b, b}, {b, b, a, a}, {a, b, a, b}, {b, a, b, a},
        {a, m, m, b}, {m, a, b, m}, {b, m, m, a}, {m, b, a, m}, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000},
    };
    for (uint8_t g = 0; g <= 9; ++g) {
        for (uint8_t rotation = 0; rotation <= 3; ++rotation) {
            ObjectNode* node = AddLayer(8, 8);
            GlyphStyle style = Plain(5, 5);
            style.mColor = 0x102030;
            style.mColor2 = 0x405060;
            style.mGradient = g;
            style.mRotation = rotation;
            Stamp(slot, style, 0, 1, 1, Layer(node));
            const FakeLayer& l = Layer(node);
            std::array<uint32_t, 4> got = {l.Pixel(1, 1), l.Pixel(5, 1), l.Pixel(1, 5), l.Pixel(5, 5)};
            EXPECT_EQ(got, expected[g]) << "gradient " << int(g) << " rotation " << int(rotation);
        }
    }
}

TEST_F(GlyphDrawTest, ColoursInterpolateByRowThenColumnWithTruncation) {
    FontSlot slot = SlotAllInk(64);
    ObjectNode* node = AddLayer(8, 8);
    GlyphStyle style = Plain(5, 3);
    style.mColor = 0x000000;
    style.mColor2 = 0xC80000;  // red 200
    style.mGradient = 1;       // top A, bottom B
    Stamp(slot, style, 0, 0, 0, Layer(node));
    EXPECT_EQ(Layer(node).At(2, 0)[2], 0);
    EXPECT_EQ(Layer(node).At(2, 1)[2], 100);
    EXPECT_EQ(Layer(node).At(2, 2)[2], 200);
    style.mGradient = 3;  // left A, right B
    Stamp(slot, style, 0, 0, 0, Layer(node));
    for (int32_t j = 0; j < 5; ++j) EXPECT_EQ(Layer(node).At(j, 1)[2], 50 * j);
    // The midpoint halves the signed difference towards zero: 16 and 3 meet at 10.
    style.mColor = 0x000010;
    style.mColor2 = 0x000003;
    style.mGradient = 5;
    Stamp(slot, style, 0, 0, 0, Layer(node));
    EXPECT_EQ(Layer(node).At(4, 0)[0], 10);
    // A cell of one row or one column takes the top-left colour (no division by zero).
    style.mGradient = 1;
    style.mSize = 1;
    style.mCellHeight = 1;
    Stamp(slot, style, 0, 7, 7, Layer(node));
    EXPECT_EQ(Layer(node).Pixel(7, 7), 0xFF000010u);
}

TEST_F(GlyphDrawTest, RotationTurnsTheCellClockwise) {
    // The cell's top-left bitmap pixel, stretched over two cell rows (cell 4 wide, 6 high).
    FontSlot slot = SlotWithInk(64, {{0, 0}});
    const Points where[] = {{{2, 2}, {2, 3}}, {{6, 2}, {7, 2}}, {{5, 6}, {5, 7}}, {{2, 5}, {3, 5}}};
    for (uint8_t rotation = 0; rotation <= 3; ++rotation) {
        ObjectNode* node = AddLayer(16, 16);
        GlyphStyle style = Plain(4, 6);
        style.mRotation = rotation;
        Stamp(slot, style, 0, 2, 2, Layer(node));
        EXPECT_EQ(Opaque(Layer(node)), where[rotation]) << int(rotation);
    }
    // A turned cell that is not square must fit turned as well as upright.
    ObjectNode* node = AddLayer(16, 16);
    GlyphStyle style = Plain(4, 8);
    style.mRotation = 1;
    EXPECT_TRUE(Stamp(slot, style, 0, 12, 0, Layer(node)).Empty());
    EXPECT_EQ(Layer(node).CountOpaque(), 0);
    EXPECT_FALSE(Stamp(slot, style, 0, 8, 0, Layer(node)).Empty());
}

TEST_F(GlyphDrawTest, OverwriteModesWithoutSmoothing) {
    FontSlot slot = SlotWithInk(64, {{1, 0}});
    ObjectNode* node = AddLayer(4, 2);
    FakeLayer& l = Layer(node);
    std::fill(l.mPixels.begin(), l.mPixels.end(), 0x44);
    Stamp(slot, Plain(3, 1, 1), 0, 0, 0, l);
    EXPECT_EQ(l.Pixel(0, 0), 0x44444444u);  // only glyph pixels are written
    EXPECT_EQ(l.Pixel(1, 0), 0xFFFF8040u);
    Stamp(slot, Plain(3, 1, 0), 0, 0, 1, l);
    EXPECT_EQ(l.Pixel(0, 1), 0u);  // every pixel of the cell is written, the others transparent
    EXPECT_EQ(l.Pixel(1, 1), 0xFFFF8040u);
    EXPECT_EQ(l.Pixel(3, 1), 0x44444444u);  // outside the cell
}

TEST_F(GlyphDrawTest, SmoothingTurnsFourByFourBlocksIntoOpacity) {
    // Cell pixel 0 reads the high nibble of the byte, cell pixel 1 its low nibble; each block is
    // four bitmap rows.
    Points ink;
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x) ink.push_back({x, y});  // block 0: 8 of 16
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 4; x < 8; ++x) ink.push_back({x, y});  // block 1: all 16
    FontSlot slot = SlotWithInk(64, ink);
    GlyphStyle style = Plain(3, 1, 0);
    style.mSmoothing = 1;
    style.mColor = 0xFF0000;
    ObjectNode* node = AddLayer(3, 4);
    FakeLayer& l = Layer(node);
    Stamp(slot, style, 0, 0, 0, l);
    EXPECT_EQ(l.Pixel(0, 0), 0x90FF0000u);  // 8 samples: 144
    EXPECT_EQ(l.Pixel(1, 0), 0xFFFF0000u);  // 16 samples: 255
    EXPECT_EQ(l.Pixel(2, 0), 0x00FF0000u);  // none: the colour with alpha 0

    // Blending: over opaque black, over transparent, and a coverage of 0 over alpha 100.
    style.mOverwrite = 1;
    const uint8_t before[3][4] = {{0, 0, 0, 255}, {0, 0, 0, 0}, {50, 50, 150, 100}};
    for (int32_t row = 1; row <= 3; ++row) {
        for (int32_t x = 0; x < 3; ++x) std::copy(before[row - 1], before[row - 1] + 4, &l.mPixels[(row * 3 + x) * 4]);
        Stamp(slot, style, 0, 0, row, l);
    }
    EXPECT_EQ(l.Pixel(0, 1), 0xFF900000u);  // u = 145: alpha stays 255, red 255 * 145 / 256 = 144
    EXPECT_EQ(l.Pixel(0, 2), 0x90FF0000u);  // alpha 144, the colour itself
    EXPECT_EQ(l.Pixel(2, 3), 0x64973232u);  // alpha kept; red 150 moves 105 / 101 towards 255
}

TEST_F(GlyphDrawTest, RowsStretchOrSqueezeToTheCellHeight) {
    FontSlot slot = SlotWithInk(64, {{0, 1}, {0, 2}});
    ObjectNode* tall = AddLayer(4, 8);
    Stamp(slot, Plain(4, 8), 0, 0, 0, Layer(tall));  // 100 i / 200: bitmap rows 1 and 2 fill cell rows 2..5
    EXPECT_EQ(Opaque(Layer(tall)), (Points{{0, 2}, {0, 3}, {0, 4}, {0, 5}}));
    ObjectNode* flat = AddLayer(8, 4);
    Stamp(slot, Plain(8, 4), 0, 0, 0, Layer(flat));  // 100 i / 50: cell row 1 reads bitmap row 2
    EXPECT_EQ(Opaque(Layer(flat)), (Points{{0, 1}}));
    // A cell so flat that no bitmap row maps to it draws nothing (the engine's divisor is 0).
    ObjectNode* sliver = AddLayer(300, 4);
    EXPECT_TRUE(Stamp(SlotAllInk(1024), Plain(200, 1), 0, 0, 0, Layer(sliver)).Empty());
    EXPECT_EQ(Layer(sliver).CountOpaque(), 0);
}

TEST_F(GlyphDrawTest, SmoothingRasterisesAtFourTimesTheSize) {
    UseInstalledFonts();
    FontSlot& slot = g_FontSlots[0];
    GlyphAdvance advance = RasterizeGlyph(0x8ABF, 20, 20, 0, 1);  // 漢
    EXPECT_TRUE(advance.mRasterized);
    EXPECT_EQ(slot.mSide, 128);
    EXPECT_EQ(slot.mBuiltFontHeight, 80);
    int32_t lowestInk = 0;
    for (int32_t row = 0; row < slot.mSide; ++row)
        for (int32_t b = 0; b < slot.mSide / 8; ++b)
            if (slot.mBits[static_cast<size_t>(row) * 16 + b] != 0xFF) lowestInk = row;
    EXPECT_GT(lowestInk, 60);
    // Stamped, the 80-pixel glyph covers a 20 x 20 cell with partial opacity at its edges.
    ObjectNode* node = AddLayer(20, 20);
    GlyphStyle style;
    style.mSize = style.mCellHeight = 20;
    style.mOverwrite = 0;
    EXPECT_EQ(DrawGlyph(0x8ABF, style, 0, 0, 0, node), 20);
    int32_t partial = 0;
    for (size_t i = 3; i < Layer(node).mPixels.size(); i += 4) partial += Layer(node).mPixels[i] > 0 && Layer(node).mPixels[i] < 255;
    EXPECT_GT(partial, 20);
    // Without smoothing the font is 20 pixels high in the same bitmap.
    RasterizeGlyph(0x8ABF, 20, 20, 0, 0);
    EXPECT_EQ(slot.mSide, 128);
    EXPECT_EQ(slot.mBuiltFontHeight, 20);
}

}  // namespace
