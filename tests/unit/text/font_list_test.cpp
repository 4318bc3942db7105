// The font list, the slots' default faces, and measuring by pitch.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "core/error_report.h"
#include "platform/font/font_catalog.h"
#include "text/font_list.h"
#include "text/glyph_rasterize.h"
#include "text/state.h"
#include "text_fixture.h"

namespace {

class FontListTest : public TextTest {};

TEST_F(FontListTest, WindowsFacesStandInForInstalledJapaneseFontsAndBecomeTheDefault) {
    UseInstalledFonts();
    int32_t msGothic = FaceIndex("ＭＳ ゴシック");
    ASSERT_GE(msGothic, 0);
    for (const char* name : {"標準ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "標準明朝", "ＭＳ Ｐ明朝"})
        EXPECT_GE(FaceIndex(name), 0) << name;
    const FontListEntry& entry = g_FontList[static_cast<size_t>(msGothic)];
    EXPECT_EQ(entry.mProportional, 0);
    EXPECT_EQ(entry.mNonJapanese, 0);
    EXPECT_EQ(entry.mFamily.mName, "IPAゴシック");
    EXPECT_EQ(g_FontList[static_cast<size_t>(FaceIndex("ＭＳ Ｐゴシック"))].mProportional, 1);
    for (const FontSlot& slot : g_FontSlots) EXPECT_EQ(slot.mFace, msGothic);
    EXPECT_EQ(g_CurrentFontSlot, 0);
    // A family is listed once per script it covers: IPA Gothic for Japanese and for others.
    int japanese = 0, other = 0;
    for (const FontListEntry& e : g_FontList)
        if (e.mFace == Utf8ToCp932("IPAゴシック")) (e.mNonJapanese == 0 ? japanese : other)++;
    EXPECT_EQ(japanese, 1);
    EXPECT_GE(other, 1);
}

TEST_F(FontListTest, WithoutJapaneseFontsEverySlotTakesTheFirstFont) {
    std::vector<font::FontFamily> latin;
    for (font::FontFamily& f : font::ListFontFamilies())
        if (f.mScripts[0] != 0) latin.push_back(f);
    ASSERT_FALSE(latin.empty());
    g_FontSlots[3].mFace = 7;
    BuildFontListFrom(latin);
    EXPECT_EQ(FaceIndex("ＭＳ ゴシック"), -1);
    for (const FontSlot& slot : g_FontSlots) EXPECT_EQ(slot.mFace, 0);
    BuildFontListFrom({});
    GlyphAdvance advance = RasterizeGlyph('A', 20, 20, 0, 1);  // no font at all: reported, nothing drawn
    EXPECT_FALSE(advance.mRasterized);
    EXPECT_EQ(advance.mWidth, 0);
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 102040);
}

TEST_F(FontListTest, FixedPitchAdvancesByCharacterWidthProportionalByInk) {
    UseInstalledFonts();
    g_FontSlots[0].mFace = FaceIndex("ＭＳ ゴシック");
    EXPECT_EQ(RasterizeGlyph('W', 24, 30, 0, 1).mWidth, 12);
    EXPECT_EQ(RasterizeGlyph('W', 24, 30, 0, 1).mHeight, 30);
    EXPECT_EQ(RasterizeGlyph(0x82A0, 24, 30, 0, 1).mWidth, 24);  // あ
    EXPECT_EQ(g_FontSlots[0].mLastAdvanceX, 24);

    g_FontSlots[0].mFace = FaceIndex("ＭＳ Ｐゴシック");
    int32_t i = RasterizeGlyph('i', 24, 30, 0, 1).mWidth;
    int32_t w = RasterizeGlyph('W', 24, 30, 0, 1).mWidth;
    EXPECT_LT(i, w);
    EXPECT_LE(w, 24);
    EXPECT_EQ(RasterizeGlyph(' ', 24, 30, 0, 1).mWidth, 4);  // no ink: the spacing alone
    EXPECT_LE(RasterizeGlyph(0x82A0, 24, 30, 0, 1).mHeight, 30);
    // Without smoothing the ink is measured in cell pixels, so the widths stay those of the
    // smoothed glyphs give or take a pixel.
    EXPECT_NEAR(RasterizeGlyph('W', 24, 30, 0, 0).mWidth, w, 2);
    EXPECT_NEAR(RasterizeGlyph('i', 24, 30, 0, 0).mWidth, i, 2);
}

TEST_F(FontListTest, SlotRebuildsItsBitmapOnlyWhenItsFontChanges) {
    UseInstalledFonts();
    FontSlot& slot = g_FontSlots[0];
    RasterizeGlyph('A', 20, 20, 0, 1);
    const uint8_t* bits = slot.mBits.data();
    std::vector<uint8_t> a = slot.mBits;
    RasterizeGlyph('B', 20, 20, 0, 1);
    EXPECT_EQ(slot.mBits.data(), bits);
    EXPECT_EQ(slot.mLastChar[1], 'B');
    EXPECT_NE(slot.mBits, a);
    // Drawn again, a character comes from the glyph cache with the same bits.
    RasterizeGlyph('A', 20, 20, 0, 1);
    EXPECT_EQ(slot.mBits, a);
    EXPECT_EQ(g_GlyphCache.size(), 2u);
    RasterizeGlyph('A', 20, 20, 1, 1);
    EXPECT_NE(slot.mBits, a);
    RasterizeGlyph('B', 40, 20, 1, 1);
    EXPECT_EQ(slot.mSide, GlyphSide(40));
    EXPECT_EQ(slot.mBuiltBold, 1);
    // Sizes without a cell, and beyond any layer, rasterise nothing and report nothing.
    for (int32_t size : {0, -8, kGlyphSizeLimit + 1}) EXPECT_FALSE(RasterizeGlyph('A', size, 20, 0, 1).mRasterized);
    EXPECT_TRUE(ReportedErrors().empty());
}

}  // namespace
