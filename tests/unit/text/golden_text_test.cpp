// Golden pictures of message text drawn with the IPA fonts that scripts/setup installs: a
// message window in two sizes with line breaking, and the gradient, outline and shadow styles.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/sjis.h"
#include "platform/os/clock.h"
#include "text/glyph_draw.h"
#include "text/message_drawing.h"
#include "text/message_text.h"
#include "text/state.h"
#include "png_file.h"
#include "text_fixture.h"

namespace {

// Draws Japanese text into an opaque navy layer and compares the pixels with stored pictures. One
// test goes through the message queue, which breaks lines and keeps a style for each character;
// the other calls the glyph drawing directly at positions chosen by hand. Both select a face by
// its index in the font list, so the fonts must be loaded before a test body runs.
class GoldenTextTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        UseInstalledFonts();
        // A fatal failure in SetUp keeps the test body from running, so a missing font is reported
        // here and not as a differing picture.
        ASSERT_GE(FaceIndex("IPAゴシック"), 0);
        ASSERT_GE(FaceIndex("IPA Pゴシック"), 0);
    }
    // An opaque navy window.
    ObjectNode* Window(int32_t width, int32_t height) {
        ObjectNode* node = AddLayer(width, height);
        FakeLayer& l = Layer(node);
        for (size_t i = 0; i < l.mPixels.size(); i += 4) {
            // The bytes of a pixel are blue, green, red and alpha, so this is colour 0x202850 at
            // full opacity.
            l.mPixels[i] = 0x50, l.mPixels[i + 1] = 0x28, l.mPixels[i + 2] = 0x20, l.mPixels[i + 3] = 0xFF;
        }
        return node;
    }
    Picture PictureOf(ObjectNode* node) {
        FakeLayer& l = Layer(node);
        return {l.mWidth, l.mHeight, l.mPixels};
    }
    // A line of text through DrawGlyph, from (x, y).
    void Line(ObjectNode* node, int32_t x, int32_t y, const char* utf8, const GlyphStyle& style, int32_t edge) {
        std::string sjis = Utf8ToCp932(utf8);
        for (size_t at = 0; at < sjis.size();) {
            size_t n = SjisCharLength(sjis, at);
            auto lead = static_cast<uint8_t>(sjis[at]);
            // A two-byte character becomes lead byte, then trail byte: 0x82 and 0xA0 give 0x82A0,
            // "あ".
            uint16_t code = n == 2 ? static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(sjis[at + 1])) : lead;
            x += DrawGlyph(code, style, edge, x, y, node);
            at += n;
        }
    }
};

TEST_F(GoldenTextTest, MessageWindowInTwoSizes) {
    ObjectNode* node = Window(400, 150);
    g_FontSlots[0].mFace = FaceIndex("IPAゴシック");
    MessageText& m = g_MessageText;
    ResetMessageText();
    m.mLayer = node;
    m.mOverwrite = 1;
    AppendCharacters(Utf8ToCp932("吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"));
    AppendControlEntry('R');
    // Only the text queued from here on is larger and coloured, since the entries before it have
    // already recorded their own style.
    m.mSize = m.mCellHeight = 32;
    m.mColor = 0xFFE080;
    AppendCharacters(Utf8ToCp932("「ここはどこ？」"));
    g_ShowAtOnce = true;
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, m.mEntryCount);
    EXPECT_TRUE(MatchesGolden("message_window", PictureOf(node)));
}

TEST_F(GoldenTextTest, GradientOutlineAndShadow) {
    ObjectNode* node = Window(400, 150);
    g_FontSlots[0].mFace = FaceIndex("IPA Pゴシック");
    GlyphStyle style;
    style.mSize = style.mCellHeight = 36;
    style.mOverwrite = 1;
    style.mColor = 0xFFFFFF;
    style.mColor2 = 0xFF6000;
    style.mGradient = 1;
    Line(node, 10, 6, "グラデーション", style, 0);

    GlyphStyle outline = style;
    // The copy was taken while the gradient was still on, so it has to be switched off here too.
    outline.mGradient = 0;
    outline.mColor = 0x000000;
    Line(node, 12, 56, "縁取りの文字", outline, 2);  // the outline pass, then the text on it
    style.mGradient = 0;
    Line(node, 12, 56, "縁取りの文字", style, 0);

    GlyphStyle shadow = outline;
    shadow.mColor = 0x101010;
    Line(node, 12, 104, "影つきの文字", shadow, 13);  // a drop shadow 3 pixels away
    Line(node, 12, 104, "影つきの文字", style, 0);
    EXPECT_TRUE(MatchesGolden("gradient_outline_shadow", PictureOf(node)));
}

}  // namespace
