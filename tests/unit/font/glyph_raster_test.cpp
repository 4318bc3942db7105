// One character into the square 1-bit glyph bitmap, placed as TextOut at (0, 0) places it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/font/font_catalog.h"
#include "platform/font/glyph_raster.h"

namespace {

struct Ink {
    int mLeft = 1 << 30, mTop = 1 << 30, mRight = -1, mBottom = -1;
    int mCount = 0;
};

class GlyphRasterTest : public testing::Test {
protected:
    void SetUp() override {
        for (font::FontFamily& f : font::ListFontFamilies())
            if (f.mName == "IPAゴシック") mGothic = f;
        ASSERT_FALSE(mGothic.mRegular.mPath.empty());
    }
    void TearDown() override { font::ReleaseFontLibraries(); }

    Ink Draw(uint32_t codepoint, int height, bool bold, int side = 128) {
        mBits.assign(static_cast<size_t>(side) * side / 8, 0xFF);
        std::optional<int32_t> advance = font::RasterizeCharacter(mGothic, codepoint, height, bold, mBits.data(), side);
        EXPECT_TRUE(advance.has_value());
        mAdvance = advance.value_or(-1);
        Ink ink;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                if ((mBits[static_cast<size_t>(y) * (side / 8) + x / 8] >> (7 - x % 8)) & 1) continue;
                ++ink.mCount;
                ink.mLeft = std::min(ink.mLeft, x), ink.mRight = std::max(ink.mRight, x);
                ink.mTop = std::min(ink.mTop, y), ink.mBottom = std::max(ink.mBottom, y);
            }
        return ink;
    }

    font::FontFamily mGothic;
    std::vector<uint8_t> mBits;
    int32_t mAdvance = 0;
};

TEST_F(GlyphRasterTest, FontHeightIsAscentPlusDescentAsInGdi) {
    // IPA Gothic's Windows ascent and descent are 1802 and 401 units of 2048: a font 80 pixels
    // high is 74 pixels per em with the baseline 65 pixels down. Its "H" stands 4 pixels above
    // the baseline, 52 rows high; "_" lies 7 and 8 rows below it.
    Ink h = Draw('H', 80, false);
    EXPECT_EQ(h.mTop, 9);
    EXPECT_EQ(h.mBottom, 60);
    EXPECT_LT(h.mRight, 37);  // a half-width letter in a fixed-pitch Japanese font
    Ink underscore = Draw('_', 80, false);
    EXPECT_EQ(underscore.mTop, 72);
    EXPECT_EQ(underscore.mBottom, 73);
    EXPECT_EQ(mAdvance, 74 / 2);  // the font's own advance: half an em
    Ink a = Draw(0x3042, 80, false);  // あ, full width
    EXPECT_GT(a.mRight, 55);
    EXPECT_LT(a.mRight, 74);
    EXPECT_GE(a.mLeft, 0);
    EXPECT_EQ(mAdvance, 74);
}

TEST_F(GlyphRasterTest, BoldWidensTheGlyphToTheRight) {
    Ink regular = Draw(0x6F22, 80, false);  // 漢
    Ink bold = Draw(0x6F22, 80, true);
    EXPECT_GT(bold.mCount, regular.mCount * 11 / 10);
    EXPECT_LE(std::abs(bold.mLeft - regular.mLeft), 1);
    EXPECT_GT(bold.mRight, regular.mRight);
}

TEST_F(GlyphRasterTest, ClipsToTheBitmapAndDrawsNothingForSpaces) {
    EXPECT_EQ(Draw(' ', 80, false).mCount, 0);
    // A font taller than the bitmap: ink is cut at the edges, nothing is written outside.
    Ink big = Draw(0x6F22, 200, false, 64);
    EXPECT_GT(big.mCount, 0);
    EXPECT_LE(big.mBottom, 63);
    EXPECT_LE(big.mRight, 63);
    std::vector<uint8_t> bits(8, 0xFF);
    EXPECT_FALSE(font::RasterizeCharacter(mGothic, 'A', 0, false, bits.data(), 8));
    font::FontFamily missing;
    missing.mRegular.mPath = "/nonexistent/font.ttf";
    EXPECT_FALSE(font::RasterizeCharacter(missing, 'A', 20, false, bits.data(), 8));
}

}  // namespace
