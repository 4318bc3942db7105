// LAYER_DRAW: the clipping of a paste, the paste family, rule transitions, trim and canvas,
// copies and swaps, the extra layers made on the spot, text, and the refusals of each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "graphics/draw/clip_paste.h"
#include "graphics/primitive_table.h"
#include "graphics/rule_weights.h"
#include "graphics/state.h"
#include "layer_fixture.h"
#include "script/object_tree.h"
#include "text/coverage_tables.h"
#include "text/font_list.h"
#include "text/state.h"
#include "text/text_startup.h"

namespace {

// Opaque, blue = x, green = y, red = a tag telling the images apart.
PixelSource Opaque(uint8_t tag) {
    // The tag is captured by value, so the returned function stays valid after this call. Pictures
    // with different tags differ in the red byte alone: pixel (49, 60) of tag 2 is blue 49, green
    // 60, red 2.
    return [tag](int32_t x, int32_t y) { return Bgra(static_cast<uint8_t>(x), static_cast<uint8_t>(y), tag, 255); };
}

// 8 x 6 with alpha: visible (alpha 200) only inside (2, 1)..(5, 3), transparent black around.
uint32_t Framed(int32_t x, int32_t y) {
    // The bounds are inclusive, giving a box of 4 columns and 3 rows. Red 40 and alpha 200 keep a
    // pixel inside from being 0, so comparing the result with 0 tells whether a point lies in the
    // box.
    const bool inside = x >= 2 && x <= 5 && y >= 1 && y <= 3;
    return inside ? Bgra(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 40, 200) : 0;
}

class LayerDrawTest : public LayerFixture {
protected:
    // The text test opens the installed fonts.
    void TearDown() override {
        // This runs after every test of the class, including those that opened no font, and comes
        // before the fixture's own clean-up.
        ReleaseFonts();
        LayerFixture::TearDown();
    }

    // Layers src.1 (10 x 10, tag 1), dst.2 (100 x 100, tag 2) and framed.3 made, then `body`.
    std::vector<int32_t> Draw(const std::string& body, const std::function<void()>& prepare = {}) {
        // Each call runs a new game with the three layers made again from their files, so the
        // cases of a loop do not see each other's changes. The result is the list of report codes,
        // empty when there were none.
        return Game("LAYER_SET PATH=\"src\", INDEX=1, FILE=\"ten.bmp\"\n"
                    "LAYER_SET PATH=\"dst\", INDEX=2, FILE=\"hundred.bmp\"\n"
                    "LAYER_SET PATH=\"framed\", INDEX=3, FILE=\"framed.bmp\"\n" +
                        body,
                    [this, prepare] {
                        AddImage("ten.bmp", 10, 10, Opaque(1));
                        AddImage("hundred.bmp", 100, 100, Opaque(2));
                        AddImage("framed.bmp", 8, 6, Framed, true);
                        // Each column holds one rule value: 0, 25, 50 and so on up to 225.
                        // Comparing a row thus samples ten places of the weight table.
                        AddImage("rule.bmp", 10, 10, [](int32_t x, int32_t) {
                            return Bgra(static_cast<uint8_t>(x * 25), 0, 0, 255);
                        });
                        // The extra preparation runs after the four common images are added and
                        // before the script starts.
                        if (prepare) prepare();
                    });
    }
};

// ClipPaste works on plain numbers, so these cases need neither a layer nor a game.
TEST(ClipPasteTest, CutsTheSourceOnEverySide) {
    struct Case {
        int32_t mDestW, mDestH, mSourceW, mSourceH;
        int64_t mX, mY;
        ClipRect mExpected;
    };
    // The expected fields are source x and y, destination x and y, then columns and rows. A paste
    // at (-5, -5) skips 5 source columns and rows and leaves 5 x 5 pixels at (0, 0). At (95, 97)
    // there is room for 100 - 95 = 5 columns and 100 - 97 = 3 rows. Without an overlap the whole
    // result is zero, offsets included.
    const Case cases[] = {
        {100, 100, 10, 10, 20, 30, {0, 0, 20, 30, 10, 10}},
        {100, 100, 10, 10, -5, -5, {5, 5, 0, 0, 5, 5}},
        {100, 100, 10, 10, 95, 97, {0, 0, 95, 97, 5, 3}},
        {8, 6, 20, 20, -3, -4, {3, 4, 0, 0, 8, 6}},      // larger than the destination both ways
        {100, 100, 10, 10, -10, 0, {}},                   // just left of it
        {100, 100, 10, 10, 100, 0, {}},                   // just right of it
        {100, 100, 10, 10, 0, INT64_MIN, {}},             // far outside, no overflow
        {100, 100, 10, 10, INT64_MAX, 0, {}},
        {0, 100, 10, 10, 0, 0, {}},                       // an empty destination
    };
    for (const Case& c : cases) {
        const ClipRect got = ClipPaste(c.mDestW, c.mDestH, c.mSourceW, c.mSourceH, c.mX, c.mY);
        const ClipRect& e = c.mExpected;
        EXPECT_EQ(got.mSourceX, e.mSourceX) << c.mX << "," << c.mY;
        EXPECT_EQ(got.mSourceY, e.mSourceY) << c.mX << "," << c.mY;
        EXPECT_EQ(got.mDestX, e.mDestX) << c.mX << "," << c.mY;
        EXPECT_EQ(got.mDestY, e.mDestY) << c.mX << "," << c.mY;
        EXPECT_EQ(got.mColumns, e.mColumns) << c.mX << "," << c.mY;
        EXPECT_EQ(got.mRows, e.mRows) << c.mX << "," << c.mY;
    }
}

// Each case must end with its report while the source keeps its pixels, so the checks have to come
// before the first write.
TEST_F(LayerDrawTest, ValueAndRectangleChecksRefuseBeforeTheEffectRuns) {
    struct Case {
        const char* mArguments;
        int32_t mError;
        const char* mText;  // in the report (UTF-8)
    };
    // An argument that is left out counts as 0, so SCALE_LANCZOS without HEIGHT fails the lower
    // limit of 1. A coordinate counts as given even when it is 0, as X1=0 with ROTATE shows. In
    // the last row PASTE has no destination, which has an error of its own, but BRIGHTNESS is
    // looked at first and its VALUE is refused.
    const Case cases[] = {
        {"BRIGHTNESS=1, VALUE=257", 101000, "引数 VALUE の値 257 は\n0 から 256 の範囲"},
        {"BRIGHTNESS=1, VALUE=-1", 101000, "0 から 256 の範囲"},
        {"TONE=1, VALUE=0x1000000", 101000, "0 から 16777215 の範囲"},
        {"FLIP=1, VALUE=2", 101000, "0 から 1 の範囲"},
        {"NEGATIVE=1, VALUE=2", 101000, "0 から 1 の範囲"},
        {"SCALE_NEAREST=1, WIDTH=8193, HEIGHT=5", 101000, "引数 WIDTH の値 8193 は\n1 から 8192 の範囲"},
        {"SCALE_LANCZOS=1, WIDTH=5", 101000, "引数 HEIGHT の値 0 は"},
        {"ROTATE=1, VALUE=90, X1=0", 101282, "ROTATE には範囲を指定できません。"},
        {"MOSAIC=1, VALUE=4, Y2=3", 101283, "MOSAIC"},
        {"SHUFFLE=1, VALUE=4, X2=3", 101284, "SHUFFLE"},
        // The first selector in the table's order decides, whatever the order in the call.
        {"PASTE=1, BRIGHTNESS=1, VALUE=300", 101000, "VALUE"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Draw(std::string("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, ") + c.mArguments),
                  std::vector<int32_t>{c.mError})
            << c.mArguments;
        EXPECT_NE(FirstReportText().find(c.mText), std::string::npos) << FirstReportText();
        EXPECT_EQ(PixelOf(*LayerAt("W0/src.1"), 9, 9), Opaque(1)(9, 9)) << c.mArguments;
    }
}

// Both ends of the rectangle belong to it. X 2 to 5 gives 4 columns, and Y 3 to 50 is cut to 3 to
// 9, which gives 7 rows. In the second call X1=-4 becomes 0, and the missing Y2 means the bottom
// row, so the result is 4 x 5.
TEST_F(LayerDrawTest, FilterResultGoesToTheSourceOrTheDestination) {
    // Brightness 128 changes no byte, so each result is the rectangle's pixels.
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, BRIGHTNESS=1, VALUE=128, X1=2, Y1=3, X2=5, Y2=50\n"
                   "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"bright\", BRIGHTNESS=1, VALUE=128, X1=-4, "
                   "Y1=1, X2=3"),
              std::vector<int32_t>{});
    const Layer& src = *LayerAt("W0/src.1");
    ASSERT_EQ(src.Width(), 4);
    ASSERT_EQ(src.Height(), 7) << "y2 is kept inside the image";
    EXPECT_EQ(PixelOf(src, 0, 0), Opaque(1)(2, 3));
    EXPECT_EQ(PixelOf(src, 3, 6), Opaque(1)(5, 9));
    const Layer& framed = *LayerAt("W0/framed.3");
    const Layer& bright = *LayerAt("W0/bright");
    EXPECT_EQ(framed.Width(), 8) << "with a destination the source stays";
    ASSERT_EQ(bright.Width(), 4);
    ASSERT_EQ(bright.Height(), 5);
    // The rectangle began at row 1, so row 0 of the result is row 1 of the source.
    EXPECT_EQ(PixelOf(bright, 3, 0), PixelOf(framed, 3, 1));
    EXPECT_EQ(bright.mImage.mHasAlpha, 1) << "the source's flag";
}

// Unlike the filters, these operations keep the size of the picture. The second call gives X1
// alone, so its rectangle runs from column 8 to the right edge over the full height.
TEST_F(LayerDrawTest, InPlaceOperationsChangeOnlyTheRectangle) {
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, FILL=1, VALUE=0x102030, X1=2, Y1=3, X2=4, Y2=3\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"filled\", FILL_PIXEL=1, VALUE=0x05060708, X1=8"),
              std::vector<int32_t>{});
    const Layer& src = *LayerAt("W0/src.1");
    ASSERT_EQ(src.Width(), 10);
    // FILL takes a colour without alpha and writes 255 there, while FILL_PIXEL writes the four
    // bytes of its value as they are.
    EXPECT_EQ(PixelOf(src, 2, 3), 0xFF102030u);
    EXPECT_EQ(PixelOf(src, 4, 3), 0xFF102030u);
    EXPECT_EQ(PixelOf(src, 5, 3), Opaque(1)(5, 3));
    EXPECT_EQ(PixelOf(src, 2, 4), Opaque(1)(2, 4));
    const Layer& filled = *LayerAt("W0/filled");
    ASSERT_EQ(filled.Width(), 10) << "the destination gets the whole source";
    EXPECT_EQ(PixelOf(filled, 8, 9), 0x05060708u);
    EXPECT_EQ(PixelOf(filled, 7, 0), Opaque(1)(7, 0));
    // The second command copies the source after the first has filled it, so the earlier rectangle
    // appears in the copy too.
    EXPECT_EQ(PixelOf(filled, 2, 3), 0xFF102030u);
    EXPECT_EQ(PixelOf(src, 8, 9), Opaque(1)(8, 9)) << "the source stays";
}

// The last two calls work on the same layer in turn. SCALE_BILINEAR=2 leaves src.1 at 10 x 10, and
// then WIDTH_FINE=520, which is 5.20 pixels, gives a width of 5.
TEST_F(LayerDrawTest, ScaledResultTakesTheTargetSizeUnlessTheDestinationKeepsItsBuffer) {
    ASSERT_EQ(Draw("LAYER_SET PATH=\"dst\", INDEX=2, OPTION=1\n"
                   "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"dst\", DEST_INDEX=2, SCALE_NEAREST=1, "
                   "WIDTH=4, HEIGHT=3\n"
                   "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"small\", SCALE_NEAREST=1, WIDTH=4, HEIGHT=3\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, SCALE_BILINEAR=2, WIDTH=5, HEIGHT=4\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, SCALE_NEAREST=1, WIDTH_FINE=520, HEIGHT=4"),
              std::vector<int32_t>{});
    const Layer& kept = *LayerAt("W0/dst.2");
    EXPECT_EQ(kept.Width(), 100) << "option 1: the smaller result goes into the top left";
    EXPECT_EQ(PixelOf(kept, 0, 0), PixelOf(*LayerAt("W0/framed.3"), 0, 0));
    // Column 4 is the first one right of the 4 x 3 result, so it still holds the destination's own
    // pixel.
    EXPECT_EQ(PixelOf(kept, 4, 0), Opaque(2)(4, 0));
    const Layer& small = *LayerAt("W0/small");
    EXPECT_EQ(small.Width(), 4);
    EXPECT_EQ(small.Height(), 3);
    EXPECT_EQ(small.mImage.mHasAlpha, 1) << "the source's flag";
    const Layer& src = *LayerAt("W0/src.1");
    EXPECT_EQ(src.Width(), 5) << "kind 22 draws nothing; the last call gives 520 hundredths";
    EXPECT_EQ(src.Height(), 4);
    EXPECT_EQ(PixelOf(src, 0, 0), Opaque(1)(0, 0));
}

// A selector's value is added to its row's base, whatever the value: SCALE_BILINEAR=11 is kind
// 31, the bicubic scaler; a sum that names no kind draws nothing, however far it lies.
TEST_F(LayerDrawTest, ScaleAndRotationKindsAreTheSelectorValuePlusTheBase) {
    // The 8 x 6 picture is enlarged to 13 x 11, sizes that do not divide evenly, so that the
    // scalers have to interpolate and give different pixels.
    auto scale = [](const std::string& dest, const std::string& selector) {
        return "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"" + dest + "\", " + selector +
               ", WIDTH=13, HEIGHT=11\n";
    };
    // The base of SCALE_BILINEAR is 20 and that of SCALE_BICUBIC is 30: SCALE_BICUBIC=-9 is kind
    // 21, the bilinear scaler, and SCALE_BILINEAR=-10 is kind 10, the nearest one. 4294967307 is
    // 2^32 + 11 and 4294967297 is 2^32 + 1. Cut to 32 bits they would become 11 and 1 and draw, so
    // the sum must be formed and compared in full width.
    ASSERT_EQ(Draw(scale("bicubic", "SCALE_BICUBIC=1") + scale("bicubic_by_25", "SCALE_BILINEAR=11") +
                   scale("bilinear", "SCALE_BILINEAR=1") + scale("bilinear_by_26", "SCALE_BICUBIC=-9") +
                   scale("nearest_by_25", "SCALE_BILINEAR=-10") + scale("nearest", "SCALE_NEAREST=1") +
                   scale("none", "SCALE_BILINEAR=12") + scale("far", "SCALE_BILINEAR=4294967307") +
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"turned\", ROTATE=1, VALUE=30\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"stepped\", ROTATE=2, VALUE=30\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"unturned\", ROTATE=4294967297, VALUE=30"),
              std::vector<int32_t>{});
    auto same = [](const char* a, const char* b) {
        const Layer& x = *LayerAt(std::string("W0/") + a);
        const Layer& y = *LayerAt(std::string("W0/") + b);
        // The sizes are compared first; otherwise the loops could read beyond the smaller of the
        // two pictures.
        if (x.Width() != y.Width() || x.Height() != y.Height()) return false;
        for (int32_t row = 0; row < x.Height(); ++row)
            for (int32_t col = 0; col < x.Width(); ++col)
                if (PixelOf(x, col, row) != PixelOf(y, col, row)) return false;
        return true;
    };
    EXPECT_TRUE(same("bicubic", "bicubic_by_25"));
    EXPECT_TRUE(same("bilinear", "bilinear_by_26"));
    EXPECT_TRUE(same("nearest", "nearest_by_25"));
    EXPECT_FALSE(same("bicubic", "bilinear")) << "the image tells the scalers apart";
    EXPECT_EQ(LayerAt("W0/bicubic")->Width(), 13);
    // The destination layer exists although nothing was drawn into it, so it is the missing pixels
    // that are checked here and not a missing node.
    EXPECT_FALSE(LayerAt("W0/none")->HasPixels()) << "kind 32 draws nothing";
    EXPECT_FALSE(LayerAt("W0/far")->HasPixels());
    EXPECT_TRUE(LayerAt("W0/turned")->HasPixels());
    EXPECT_TRUE(LayerAt("W0/stepped")->HasPixels());
    EXPECT_FALSE(LayerAt("W0/unturned")->HasPixels());
}

// 540 degrees is one full turn and a half, so it counts as a half turn and the picture stays
// opaque. A quarter turn gains the alpha flag even though the 10 x 10 picture is square.
TEST_F(LayerDrawTest, RotationKeepsTheSizeAndGainsAlphaOffTheHalfTurns) {
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"half\", ROTATE=1, VALUE=540\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"quarter\", ROTATE=2, VALUE=90\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"none\", ROTATE=3, VALUE=90"),
              std::vector<int32_t>{});
    EXPECT_EQ(LayerAt("W0/half")->Width(), 10);
    EXPECT_EQ(LayerAt("W0/half")->mImage.mHasAlpha, 0);
    EXPECT_EQ(LayerAt("W0/quarter")->Height(), 10);
    EXPECT_EQ(LayerAt("W0/quarter")->mImage.mHasAlpha, 1);
    EXPECT_FALSE(LayerAt("W0/none")->HasPixels()) << "kind 13 draws nothing";
}

// The group is made and drawn from in the same script run, with no wait in between, so its buffer
// is filled only if the command composes it first. Its child stands at (2, 2), which puts the
// child's last pixel (9, 9) at (11, 11).
TEST_F(LayerDrawTest, GroupSourceIsComposedBeforeItIsDrawnFrom) {
    ASSERT_EQ(Draw("LAYER_SET PATH=\"g/\", KEY=9, WIDTH=12, HEIGHT=12\n"
                   "LAYER_SET PATH=\"g/in\", INDEX=1, FILE=\"ten.bmp\", X=2, Y=2\n"
                   "LAYER_DRAW SOURCE=\"g/\", DEST=\"shot\", COPY=1"),
              std::vector<int32_t>{});
    const Layer& shot = *LayerAt("W0/shot");
    ASSERT_EQ(shot.Width(), 12);
    EXPECT_EQ(PixelOf(shot, 2, 2), Opaque(1)(0, 0));
    EXPECT_EQ(PixelOf(shot, 11, 11), Opaque(1)(9, 9));
}

// Five columns and rows of the source fall outside, so destination pixel (x, y) takes source pixel
// (x + 5, y + 5) while both are below 5. The other pixels are compared too, since a wrong row
// offset would write elsewhere.
TEST_F(LayerDrawTest, PasteAboveTheTopLeftTouchesOnlyTheOverlap) {
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"dst\", DEST_INDEX=2, PASTE=1, X1=-5, Y1=-5"),
              std::vector<int32_t>{});
    const Layer& dest = *LayerAt("W0/dst.2");
    // A paste sets the alpha flag of the destination even though both pictures are opaque.
    EXPECT_EQ(dest.mImage.mHasAlpha, 1);
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const uint32_t expected = x < 5 && y < 5 ? Opaque(1)(x + 5, y + 5) : Opaque(2)(x, y);
            ASSERT_EQ(PixelOf(dest, x, y), expected) << x << "," << y;
        }
}

// The six selectors share one check and one code, and the report names the selector that was used.
TEST_F(LayerDrawTest, PasteFamilyNeedsADestination) {
    for (const char* selector : {"PASTE", "PASTE_DEST_ALPHA", "CROSSFADE", "RULE", "DIFFERENCE", "EQUALITY"}) {
        ASSERT_EQ(Draw(std::string("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, ") + selector + "=1"),
                  std::vector<int32_t>{101298})
            << selector;
        EXPECT_NE(FirstReportText().find(selector), std::string::npos) << FirstReportText();
    }
}

TEST_F(LayerDrawTest, DifferenceAndEqualityKeepWhatTheirNameSays) {
    // Copies of src.1 with the framed image pasted over them: inside its box they differ.
    const std::string copies =
        "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"diff\", COPY=1\n"
        "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"same\", COPY=1\n"
        "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"diff\", PASTE=1\n"
        "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"same\", PASTE=1\n";
    // DIFFERENCE keeps the source's pixel where source and destination differ and writes 0
    // elsewhere; EQUALITY does the reverse. The two need separate copies, because each command
    // replaces its destination.
    ASSERT_EQ(Draw(copies +
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"diff\", DIFFERENCE=1\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"same\", EQUALITY=1"),
              std::vector<int32_t>{});
    const Layer& diff = *LayerAt("W0/diff");
    const Layer& same = *LayerAt("W0/same");
    EXPECT_EQ(diff.mImage.mHasAlpha, 1);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            // Framed returns 0 beyond its 8 x 6 picture as well, so the same test serves the whole
            // 10 x 10 area.
            const bool changed = Framed(x, y) != 0;
            ASSERT_EQ(PixelOf(diff, x, y), changed ? Opaque(1)(x, y) : 0u) << x << "," << y;
            ASSERT_EQ(PixelOf(same, x, y), changed ? 0u : Opaque(1)(x, y)) << x << "," << y;
        }
}

// SOURCE is the start of the transition, DEST its end, EXTRA2 the rule and EXTRA3 the layer that
// receives the result. DEST itself is read and not written.
TEST_F(LayerDrawTest, RuleTransitionEndsAtTheSourceAndTheDestination) {
    struct Case {
        int32_t mValue;
        std::function<uint32_t(int32_t, int32_t)> mExpected;
    };
    // A 10 x 10 destination (tag 2), so that every source pixel has its counterpart.
    auto mix = [](int32_t x, int32_t y) {
        // Level 128, vagueness 0: every weight is 129; out = t - ((129 (t - f)) >> 8).
        const uint32_t from = Opaque(1)(x, y), to = Opaque(2)(x, y);
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            // The shift binds tighter than the mask, so this takes byte c. The difference has to
            // be signed, because t may be smaller than f. Between the two tags red alone differs:
            // 2 - ((129 * 1) >> 8) is 2 - 0 = 2.
            const int32_t f = static_cast<int32_t>(from >> (8 * c) & 0xFF), t = static_cast<int32_t>(to >> (8 * c) & 0xFF);
            out |= static_cast<uint32_t>(static_cast<uint8_t>(t - ((129 * (t - f)) >> 8))) << (8 * c);
        }
        return out;
    };
    // Level 0 gives the source and 255 the destination. A level of 400 lies beyond the end and has
    // to give the destination as well.
    const Case cases[] = {{0, Opaque(1)}, {255, Opaque(2)}, {400, Opaque(2)}, {128, mix}};
    for (const Case& c : cases) {
        // WIDTH and HEIGHT take the top left 10 x 10 pixels of the large picture without scaling,
        // so pixel (x, y) of the layer is still Opaque(2)(x, y).
        ASSERT_EQ(Draw("LAYER_SET PATH=\"to\", INDEX=4, FILE=\"hundred.bmp\", WIDTH=10, HEIGHT=10\n"
                       "LAYER_SET PATH=\"rule\", INDEX=5, FILE=\"rule.bmp\"\n"
                       "LAYER_SET PATH=\"out\", INDEX=6, FILE=\"hundred.bmp\"\n"
                       "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"to\", DEST_INDEX=4, EXTRA2=\"rule\", "
                       "EXTRA2_INDEX=5, EXTRA3=\"out\", EXTRA3_INDEX=6, RULE=1, X1=50, Y1=60, VALUE=" +
                       std::to_string(c.mValue) + ", VALUE2=0"),
                  std::vector<int32_t>{})
            << c.mValue;
        const Layer& out = *LayerAt("W0/out.6");
        EXPECT_EQ(out.mImage.mHasAlpha, 1);
        // X1 and Y1 place the result in the output layer alone. Source, destination and rule are
        // read from their own top left corners.
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x) ASSERT_EQ(PixelOf(out, 50 + x, 60 + y), c.mExpected(x, y)) << c.mValue;
        EXPECT_EQ(PixelOf(out, 49, 60), Opaque(2)(49, 60)) << "outside the placed source the output stays";
    }
}

// The vagueness W reaches the weights as it is given: above 256, below 0, or far beyond both.
TEST_F(LayerDrawTest, RuleTransitionPassesTheVaguenessUnchanged) {
    // The values are 64-bit like the script's numbers, and each of them fits the 32-bit parameter
    // of BuildRuleWeights, so the cast below loses nothing.
    for (const int64_t vague : {int64_t{300}, int64_t{-50}, int64_t{2000000000}, int64_t{-2000000000}}) {
        ASSERT_EQ(Draw("LAYER_SET PATH=\"to\", INDEX=4, FILE=\"hundred.bmp\", WIDTH=10, HEIGHT=10\n"
                       "LAYER_SET PATH=\"rule\", INDEX=5, FILE=\"rule.bmp\"\n"
                       "LAYER_SET PATH=\"out\", INDEX=6, FILE=\"ten.bmp\"\n"
                       "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"to\", DEST_INDEX=4, EXTRA2=\"rule\", "
                       "EXTRA2_INDEX=5, EXTRA3=\"out\", EXTRA3_INDEX=6, RULE=1, VALUE=100, VALUE2=" +
                       std::to_string(vague)),
                  std::vector<int32_t>{})
            << vague;
        // The weights are built for 256 - VALUE = 156, because a weight counts the share of the
        // source while VALUE counts the progress towards the destination. The table is global, so
        // it is built again here, after the script, for the comparison.
        BuildRuleWeights(156, static_cast<int32_t>(vague));
        const Layer& out = *LayerAt("W0/out.6");
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x) {
                // The weight of rule value v is entry v + 1; column 4 has the value 100 and reads
                // entry 101.
                const int32_t w = g_RuleWeightTable[static_cast<size_t>(x * 25) + 1];
                const uint32_t from = Opaque(1)(x, y), to = Opaque(2)(x, y);
                uint32_t expected = to;
                // A weight of 1 or less gives the destination's pixel unchanged. The formula would
                // not: with weight 1 and t below f, the shift of a negative product rounds down
                // and would add 1 to the byte.
                if (w > 1) {
                    expected = 0;
                    for (int c = 0; c < 4; ++c) {
                        const int32_t f = static_cast<int32_t>(from >> (8 * c) & 0xFF);
                        const int32_t t = static_cast<int32_t>(to >> (8 * c) & 0xFF);
                        expected |= static_cast<uint32_t>(static_cast<uint8_t>(t - ((w * (t - f)) >> 8))) << (8 * c);
                    }
                }
                ASSERT_EQ(PixelOf(out, x, y), expected) << vague << " at " << x << "," << y;
            }
    }
    // The weights of the first two differ from those of a vagueness held to 0..256.
    BuildRuleWeights(156, 300);
    const int32_t over = g_RuleWeightTable[101];
    BuildRuleWeights(156, 256);
    EXPECT_NE(over, g_RuleWeightTable[101]);
}

// The cross-fade's weight is V + 1, at most 256; the row routines take 0..256, so a V below -1
// fades like -1: the source's pixels.
TEST_F(LayerDrawTest, CrossFadeWeightIsVPlusOneKeptWithinTheRoutinesRange) {
    // The weights are 0 for -1, -39 raised to 0 for -40, and 100 for 99.
    for (const int32_t value : {-1, -40, 99}) {
        // CROSSFADE takes its output layer from EXTRA2, where RULE has its rule picture. The
        // output starts as rule.bmp, whose pixels differ from both pictures, so a pixel that was
        // not written is noticed.
        ASSERT_EQ(Draw("LAYER_SET PATH=\"to\", INDEX=4, FILE=\"hundred.bmp\", WIDTH=10, HEIGHT=10\n"
                       "LAYER_SET PATH=\"out\", INDEX=5, FILE=\"rule.bmp\"\n"
                       "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"to\", DEST_INDEX=4, EXTRA2=\"out\", "
                       "EXTRA2_INDEX=5, CROSSFADE=1, VALUE=" +
                       std::to_string(value)),
                  std::vector<int32_t>{});
        const Layer& out = *LayerAt("W0/out.5");
        // Only the lower limit is needed here, since the largest weight of the three values is
        // 100.
        const int32_t weight = std::max(value + 1, 0);
        for (int32_t x = 0; x < 10; ++x) {
            const uint32_t a = Opaque(1)(x, 3), b = Opaque(2)(x, 3);
            uint32_t expected = 0;
            for (int c = 0; c < 4; ++c) {
                const int32_t d = static_cast<int32_t>(a >> (8 * c) & 0xFF), t = static_cast<int32_t>(b >> (8 * c) & 0xFF);
                // The weight is the share of the destination, the opposite of the rule transition,
                // where it is the share of the source. The sum starts from the source's byte, so
                // weight 0 returns it unchanged.
                expected |= static_cast<uint32_t>(static_cast<uint8_t>(d + (((t - d) * weight) >> 8))) << (8 * c);
            }
            ASSERT_EQ(PixelOf(out, x, 3), expected) << value << " at " << x;
        }
    }
}

// PASTE_DEST_ALPHA: with an opaque source layer the destination's opacity alone fades the
// merge; otherwise both do, the destination's first; and it runs at source opacity 0 too,
// where the destination's alpha still takes its own opacity.
TEST_F(LayerDrawTest, PasteWithDestinationOpacityChoosesItsRoutineAndWeightOrder) {
    struct Case {
        int32_t mSourceAlpha, mDestAlpha;
    };
    // The pairs 90, 180 and 180, 90 hold the same opacities in both orders, so swapped arguments
    // show in the rounding. Source opacity 0 is there because this paste must not end early on it.
    for (const Case c : {Case{256, 180}, Case{90, 180}, Case{180, 90}, Case{0, 120}}) {
        // The second LAYER_SET on framed changes the opacity and leaves its picture in place.
        ASSERT_EQ(Draw("LAYER_SET PATH=\"framed\", INDEX=3, ALPHA=" + std::to_string(c.mSourceAlpha) +
                       "\nLAYER_SET PATH=\"glass\", INDEX=4, FILE=\"glass.bmp\", ALPHA=" + std::to_string(c.mDestAlpha) +
                       "\nWAIT PASSES=2"  // opacities take effect with the frame
                       "\nLAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"glass\", DEST_INDEX=4, "
                       "PASTE_DEST_ALPHA=1, X1=1, Y1=1",
                       [this] {
                           // The alpha runs from 60 to 195 across the columns, so the destination
                           // is nowhere opaque or fully clear and its own opacity matters in each
                           // column.
                           AddImage("glass.bmp", 10, 8, [](int32_t x, int32_t y) {
                               return Bgra(static_cast<uint8_t>(20 * x), static_cast<uint8_t>(30 * y), 99,
                                           static_cast<uint8_t>(60 + 15 * x));
                           }, true);
                       }),
                  std::vector<int32_t>{})
            << c.mSourceAlpha;
        const Layer& glass = *LayerAt("W0/glass.4");
        EXPECT_EQ(glass.mImage.mHasAlpha, 1);
        for (int32_t y = 0; y < 6; ++y) {
            uint32_t expected[8], source[8];
            for (int32_t x = 0; x < 8; ++x) {
                // The row starts as the glass pixels under the source, one column and one row
                // further on because of X1=1 and Y1=1. The merge then works on it in place, as it
                // does on the layer.
                expected[x] = Bgra(static_cast<uint8_t>(20 * (x + 1)), static_cast<uint8_t>(30 * (y + 1)), 99,
                                   static_cast<uint8_t>(60 + 15 * (x + 1)));
                source[x] = Framed(x, y);
            }
            auto* d = reinterpret_cast<uint8_t*>(expected);
            const auto* s = reinterpret_cast<const uint8_t*>(source);
            // The destination's opacity goes in before the source's. The opaque case has a routine
            // of its own that takes the destination's opacity alone.
            if (c.mSourceAlpha == 256) MergeAlphaDestFade(d, s, c.mDestAlpha, sizeof expected);
            else MergeAlphaTwoFade(d, s, c.mDestAlpha, c.mSourceAlpha, sizeof expected);
            for (int32_t x = 0; x < 8; ++x)
                ASSERT_EQ(PixelOf(glass, x + 1, y + 1), expected[x]) << c.mSourceAlpha << " at " << x << "," << y;
        }
        EXPECT_EQ(PixelOf(glass, 0, 0), Bgra(0, 0, 99, 60)) << "outside the placed source nothing changes";
    }
}

// The area is limited by the smallest picture: the 10 x 10 source meets a destination of 4 x 3,
// and reading on would leave its buffer. The pixels (3, 2) and (4, 2) lie on the two sides of that
// edge.
TEST_F(LayerDrawTest, CrossFadeWithASmallerDestinationReadsOnlyItsPixels) {
    ASSERT_EQ(Draw("LAYER_SET PATH=\"small\", INDEX=4, FILE=\"hundred.bmp\", WIDTH=4, HEIGHT=3\n"
                   "LAYER_SET PATH=\"out\", INDEX=5, FILE=\"rule.bmp\"\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"small\", DEST_INDEX=4, EXTRA2=\"out\", "
                   "EXTRA2_INDEX=5, CROSSFADE=1, VALUE=255"),
              std::vector<int32_t>{});
    const Layer& out = *LayerAt("W0/out.5");
    EXPECT_EQ(out.mImage.mHasAlpha, 1);
    EXPECT_EQ(PixelOf(out, 3, 2), Opaque(2)(3, 2)) << "weight 256 gives the destination's pixel";
    // Column 4 of rule.bmp has blue 4 * 25 = 100, which is what the output held before.
    EXPECT_EQ(PixelOf(out, 4, 2), Bgra(100, 0, 0, 255)) << "beyond the smaller destination the output is left";
}

// The visible box is columns 2 to 5 and rows 1 to 3 of the 8 x 6 picture. Trimming top and left
// leaves 8 - 2 = 6 by 6 - 1 = 5. Trimming bottom and right leaves 5 + 1 = 6 by 3 + 1 = 4.
TEST_F(LayerDrawTest, TrimKeepsTheVisibleBoxOfTheChosenSides) {
    struct Case {
        int32_t mSides;
        int32_t mLeft, mTop, mWidth, mHeight;
    };
    const Case cases[] = {
        {0, 0, 0, 8, 6},    // nothing trimmed: the whole image
        {15, 2, 1, 4, 3},   // every side
        {8 | 2, 2, 1, 6, 5},  // top and left only
        {4 | 1, 0, 0, 6, 4},  // bottom and right only
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"cut\", TRIM=1, VALUE=" +
                       std::to_string(c.mSides)),
                  std::vector<int32_t>{})
            << c.mSides;
        const Layer& cut = *LayerAt("W0/cut");
        ASSERT_EQ(cut.Width(), c.mWidth) << c.mSides;
        ASSERT_EQ(cut.Height(), c.mHeight) << c.mSides;
        EXPECT_EQ(cut.mImage.mHasAlpha, 1) << c.mSides;
        // The trimmed picture has to be the matching part of the source, so its origin is moved by
        // the columns and rows cut at the left and top.
        for (int32_t y = 0; y < c.mHeight; ++y)
            for (int32_t x = 0; x < c.mWidth; ++x)
                ASSERT_EQ(PixelOf(cut, x, y), PixelOf(*LayerAt("W0/framed.3"), c.mLeft + x, c.mTop + y)) << c.mSides;
        EXPECT_EQ(LayerAt("W0/framed.3")->Width(), 8) << "the source stays";
    }
    // The four sides use the bits 1, 2, 4 and 8, so 15 is the largest value and 16 is refused by
    // the range check before the source is replaced.
    EXPECT_EQ(Draw("LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, TRIM=1, VALUE=16"), std::vector<int32_t>{101000});
    EXPECT_EQ(LayerAt("W0/framed.3")->Width(), 8);
}

// Without DEST the result takes the place of the source's picture. The new pixel (0, 0) is the old
// (2, 1), the top left corner of the visible box.
TEST_F(LayerDrawTest, TrimWithoutDestinationReplacesTheSource) {
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, TRIM=1, VALUE=15"), std::vector<int32_t>{});
    const Layer& framed = *LayerAt("W0/framed.3");
    EXPECT_EQ(framed.Width(), 4);
    EXPECT_EQ(framed.Height(), 3);
    EXPECT_EQ(PixelOf(framed, 0, 0), Framed(2, 1)) << "a visible pixel keeps its bytes";
}

TEST_F(LayerDrawTest, CanvasMarginsGrowAndCut) {
    // Left and top cut by 2 and 3, right grown by 1, bottom unchanged: 9 x 7.
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, CANVAS=1, X1=-2, Y1=-3, X2=1, Y2=0"),
              std::vector<int32_t>{});
    const Layer& grown = *LayerAt("W0/src.1");
    ASSERT_EQ(grown.Width(), 9);
    ASSERT_EQ(grown.Height(), 7);
    EXPECT_EQ(PixelOf(grown, 0, 0), Opaque(1)(2, 3));
    // Two columns and three rows were cut at the top left, so (7, 6) is the old (9, 9), the last
    // pixel of the source.
    EXPECT_EQ(PixelOf(grown, 7, 6), Opaque(1)(9, 9));
    EXPECT_EQ(PixelOf(grown, 8, 0), 0x00808080u) << "the new column is transparent grey";
    EXPECT_EQ(grown.mImage.mHasAlpha, 1);

    // This call works on a freshly made 10 x 10 layer again, not on the one grown above. Margins
    // that are left out are 0, so the result is 9 columns by 8 rows.
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"cut\", CANVAS=1, X1=-1, Y2=-2"),
              std::vector<int32_t>{});
    const Layer& cut = *LayerAt("W0/cut");
    EXPECT_EQ(cut.Width(), 9);
    EXPECT_EQ(cut.Height(), 8);
    EXPECT_EQ(PixelOf(cut, 0, 0), Opaque(1)(1, 0));
    EXPECT_EQ(cut.mImage.mHasAlpha, 0) << "only cut: the source's flag";
}

// The margins take 6 + 4 = 10 columns from a picture of 10, which leaves none. This refusal gives
// no report code, so the list stays empty and the message has to be looked for in the output.
TEST_F(LayerDrawTest, CanvasOfNoSizeIsRefusedWithItsMessage) {
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, CANVAS=1, X1=-6, X2=-4"), std::vector<int32_t>{});
    EXPECT_NE(Output().find("リサイズ後のサイズが不正です。"), std::string::npos) << Output();
    EXPECT_EQ(LayerAt("W0/src.1")->Width(), 10);
    // Margins whose sum leaves the 64-bit range are refused the same way.
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, CANVAS=1, X1=9223372036854775807, "
                   "X2=9223372036854775807"),
              std::vector<int32_t>{});
    EXPECT_NE(Output().find("リサイズ後のサイズが不正です。"), std::string::npos) << Output();
}

// The position is set to 7 first, so that the checks can tell whether names, keys or places were
// exchanged before the coordinate was refused.
TEST_F(LayerDrawTest, SwapWithCoordinatesIsRefusedBeforeAnythingChanges) {
    ASSERT_EQ(Draw("LAYER_SET PATH=\"src\", INDEX=1, X=7\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"dst\", DEST_INDEX=2, SWAP=1, X2=3"),
              std::vector<int32_t>{101281});
    EXPECT_NE(FirstReportText().find("SWAP"), std::string::npos) << FirstReportText();
    EXPECT_EQ(LayerAt("W0/src.1")->Width(), 10) << "the names stay";
    EXPECT_EQ(LayerAt("W0/src.1")->mX, 7);
    EXPECT_EQ(NodeAt("W0/src.1")->mKey, 1);
    // A swap without a second layer is refused with its own code, different from the one for a
    // coordinate.
    EXPECT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, SWAP_ALL=1"), std::vector<int32_t>{101297});
}

// SWAP exchanges names, keys and positions; SWAP_ALL exchanges opacity and blend mode as well. The
// wait lets the new opacity take effect before the first swap reads it.
TEST_F(LayerDrawTest, SwapExchangesNamesKeysAndPlaces) {
    ASSERT_EQ(Draw("LAYER_SET PATH=\"src\", INDEX=1, X=7, Y=8, ALPHA=100, BLEND=3\n"
                   "WAIT PASSES=1\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"dst\", DEST_INDEX=2, SWAP_ALL=1\n"
                   "LAYER_DRAW SOURCE=\"framed\", SOURCE_INDEX=3, DEST=\"src\", DEST_INDEX=1, SWAP=1"),
              std::vector<int32_t>{});
    // src.1 <-> dst.2 (with the display state), then framed.3 <-> the node now called src.1.
    const Layer& hundred = *LayerAt("W0/framed.3");
    // After the first swap the 100 x 100 picture is src.1 at (7, 8) with opacity 100 and mode 3.
    // The second swap gives it the name, key and place of framed.3, but the opacity and mode stay
    // with the picture.
    EXPECT_EQ(hundred.Width(), 100);
    EXPECT_EQ(NodeAt("W0/framed.3")->mKey, 3);
    EXPECT_EQ(hundred.mX, 0) << "framed.3 sat at 0, 0";
    EXPECT_EQ(hundred.mAlpha, 100);
    EXPECT_EQ(hundred.mBlendMode, 3);
    // The 10 x 10 picture took part in the first swap alone, so it has the former name, place and
    // display state of dst.2.
    const Layer& ten = *LayerAt("W0/dst.2");
    EXPECT_EQ(ten.Width(), 10);
    EXPECT_EQ(NodeAt("W0/dst.2")->mKey, 2);
    EXPECT_EQ(ten.mX, 0);
    EXPECT_EQ(ten.mAlpha, 256);
    EXPECT_EQ(ten.mBlendMode, 0);
    const Layer& eight = *LayerAt("W0/src.1");
    EXPECT_EQ(eight.Width(), 8);
    EXPECT_EQ(eight.mX, 7);
    // The fine position is kept in hundredths of a pixel and moves along with the whole one: 8 is
    // 800.
    EXPECT_EQ(eight.mYFine, 800);
    EXPECT_EQ(NodeAt("W0", true)->mFirstChild, NodeAt("W0/src.1")) << "the key order follows the keys";
}

// The new node gets key 1, as no index is given. COPY brings the position and the user value along
// with the pixels, which a paste into an existing layer does not need.
TEST_F(LayerDrawTest, MissingExtraLayerIsCreatedAndReceivesTheResult) {
    ASSERT_EQ(Draw("LAYER_SET PATH=\"src\", INDEX=1, X=12, USER_A=5\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"made\", COPY=1"),
              std::vector<int32_t>{});
    ObjectNode* node = NodeAt("W0/made");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->mKey, 1);
    const Layer& made = *LayerOf(node);
    EXPECT_EQ(made.Width(), 10);
    EXPECT_EQ(PixelOf(made, 9, 9), Opaque(1)(9, 9));
    EXPECT_EQ(made.mX, 12);
    EXPECT_EQ(made.mXFine, 1200);
    EXPECT_EQ(made.mUserA, 5);
    EXPECT_EQ(LayerAt("W0/src.1")->mX, 12);

    // A group cannot receive a result, since its picture is made from its children, and it is
    // refused with its own code.
    EXPECT_EQ(Draw("LAYER_SET PATH=\"g/\", KEY=9, WIDTH=4, HEIGHT=4\n"
                   "LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, DEST=\"g/\", COPY=1"),
              std::vector<int32_t>{101291});
    EXPECT_EQ(Draw("LAYER_DRAW SOURCE=\"src\", SOURCE_INDEX=1, COPY_MODEL=1"), std::vector<int32_t>{101296});
    // A source that does not exist raises no report. It must end the command before the
    // destination is created, or an empty layer would be left behind.
    EXPECT_EQ(Draw("LAYER_DRAW SOURCE=\"nothing\", DEST=\"made\", COPY=1"), std::vector<int32_t>{});
    EXPECT_EQ(NodeAt("W0/made"), nullptr) << "a missing source ends the command first";
}

// The font size depends on the installed fonts, so the test checks bounds and colour instead of
// exact shapes.
TEST_F(LayerDrawTest, TextIsDrawnAtItsPlaceInTheColourV) {
    auto fonts = [] {
        // The coverage tables and the font list have to be ready before the script draws its text,
        // so both are built in the preparation step.
        BuildCoverageTables();
        BuildFontList();
    };
    ASSERT_EQ(Draw("LAYER_DRAW SOURCE=\"dst\", SOURCE_INDEX=2, DRAW_TEXT=1, TEXT=\"HH\", VALUE=0x3366CC, X1=30, "
                   "Y1=40, FONT=1",
                   fonts),
              std::vector<int32_t>{});
    ASSERT_FALSE(g_FontList.empty());
    const Layer& layer = *LayerAt("W0/dst.2");
    // The size and cell height are read from slot 1, the slot that FONT=1 selected, after the text
    // has been drawn.
    const int32_t size = g_FontSlots[1].mSize, height = g_FontSlots[1].mCellHeight;
    int32_t inked = 0, right = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const uint32_t p = PixelOf(layer, x, y);
            // A pixel that still has the destination's value was not touched; whatever is left
            // after this line belongs to the text.
            if (p == Opaque(2)(x, y)) continue;
            ASSERT_TRUE(x >= 30 && y >= 40 && y < 40 + height) << x << "," << y;
            // Partly covered pixels carry the full colour too, and the coverage shows in their
            // alpha. This is why fully inked ones are counted by alpha 255.
            EXPECT_EQ(p & 0xFFFFFF, 0x3366CCu) << x << "," << y;
            if ((p >> 24) == 255) ++inked;
            right = std::max(right, x);
        }
    EXPECT_GT(inked, 10);
    // The first character's cell ends at column 30 + size - 1, so ink to the right of it has to
    // come from the second H.
    EXPECT_GT(right, 30 + size - 1) << "the second character is drawn after the first";
    EXPECT_EQ(layer.mImage.mHasAlpha, 1);
    EXPECT_EQ(g_CurrentFontSlot, 0) << "the slot of FONT serves the one call";
}

}  // namespace
