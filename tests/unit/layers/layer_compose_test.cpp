// Composition of a group: the start-child scan, the cleared rectangle, the routine each child
// is drawn with, rule layers, skipped children, nested groups and the dirty rectangle.

#include <gtest/gtest.h>

#include <cstring>

#include "core/worker_pool.h"
#include "graphics/blend_routines.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/rule_weights.h"
#include "graphics/state.h"
#include "layer_fixture.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

// The casts keep the low byte, so the pattern wraps instead of saturating on the 640 x 480 image:
// x = 100 gives blue 300 - 256 = 44. Alpha stays 255, which lets a layer of this picture count as
// a covering one.
uint32_t Background(int32_t x, int32_t y) {
    return Bgra(static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x + y), 255);
}
// Alpha is x * 16 + y, so on the 16 x 8 image it runs from 0 to 247 and no two pixels share a
// value. A routine that mixes up columns, rows or alpha therefore shows in the bytes. Source(3, 2)
// is blue 173, green 80, red 18, alpha 50.
uint32_t Source(int32_t x, int32_t y) {
    return Bgra(static_cast<uint8_t>(200 - x * 9), static_cast<uint8_t>(40 + y * 20), static_cast<uint8_t>(x * y * 3),
                static_cast<uint8_t>(x * 16 + y));
}
// The source as a 24-bit file gives it.
uint32_t OpaqueSource(int32_t x, int32_t y) { return Source(x, y) | 0xFF000000u; }
// The rule value sits in the blue byte. On 16 x 8 pixels it runs from 0 to 15 * 16 + 7 * 2 = 254,
// so it stays inside a byte without wrapping.
uint32_t Rule(int32_t x, int32_t y) { return Bgra(static_cast<uint8_t>(x * 16 + y * 2), 0, 0, 255); }

class LayerComposeTest : public LayerFixture {
protected:
    // src.bmp and srca.bmp are made from the same pixels; the last argument keeps the alpha
    // channel in the second. The first reads back as OpaqueSource, with alpha 255.
    void Images() {
        AddImage("bg.bmp", 64, 32, Background);
        AddImage("full.bmp", 640, 480, Background);
        AddImage("src.bmp", 16, 8, Source);
        AddImage("srca.bmp", 16, 8, Source, true);
        AddImage("rule.bmp", 16, 8, Rule);
        AddImage("other.bmp", 8, 8, Rule);
    }
    // Returns the codes of the reports the script raised, so an empty list means that the body ran
    // without one.
    std::vector<int32_t> Scene(const std::string& body) { return Game(body, [this] { Images(); }); }
    // Rows follow each other without padding, Width() * 4 bytes apart. The factors are widened
    // before they are multiplied, and x and y must lie inside the layer.
    static const uint8_t* Row(const Layer& layer, int32_t x, int32_t y) {
        return layer.mImage.mPixels.Bytes() + (static_cast<size_t>(y) * static_cast<size_t>(layer.Width()) + static_cast<size_t>(x)) * 4;
    }
};

// full.bmp is opaque and fills the 640 x 480 screen, so composition can start at index 2. The
// child below it keeps a draw count of 0, while the one above is still blended.
TEST_F(LayerComposeTest, OpaqueCoveringLayerHidesEverythingBelowIt) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"low\", INDEX=1, FILE=\"srca.bmp\", BLEND=3\n"
                    "LAYER_SET PATH=\"top\", INDEX=2, FILE=\"full.bmp\"\n"
                    "LAYER_SET PATH=\"small\", INDEX=3, FILE=\"src.bmp\", X=100, Y=100"),
              std::vector<int32_t>{});
    const Layer& screen = ComposeScreen();
    EXPECT_EQ(LayerAt("W0/low.1")->mDrawn, 0) << "a layer below the covering one is not blended";
    EXPECT_EQ(LayerAt("W0/top.2")->mDrawn, 1);
    EXPECT_EQ(LayerAt("W0/small.3")->mDrawn, 1);
    EXPECT_EQ(PixelOf(screen, 0, 0), Background(0, 0));
    EXPECT_EQ(PixelOf(screen, 639, 479), Background(639, 479));
    // The layer stands at (100, 100), so screen pixel (105, 103) is its pixel (5, 3).
    EXPECT_EQ(PixelOf(screen, 105, 103), OpaqueSource(5, 3));
}

// One child has alpha and both are far smaller than the screen, so neither can serve as the start
// of the composition and old bytes must not show through.
TEST_F(LayerComposeTest, WithoutACoveringChildTheRectangleIsClearedFirst) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"srca.bmp\", X=5, Y=5\n"
                    "LAYER_SET PATH=\"b\", INDEX=2, FILE=\"src.bmp\", X=30, Y=5, ALPHA=255"),
              std::vector<int32_t>{});
    Layer& screen = *LayerAt("W0", true);
    // The buffer is filled by hand with a value no clearing would leave. The layer then has to be
    // marked whole, because composition stays inside the dirty rectangle and would leave the
    // filler elsewhere.
    std::memset(screen.mImage.mPixels.Bytes(), 0xAB, screen.mImage.ImageBytes());
    MarkWholeLayerChanged(screen);
    ComposeScreen();
    EXPECT_EQ(PixelOf(screen, 0, 0), 0u) << "all four bytes cleared";
    EXPECT_EQ(PixelOf(screen, 639, 479), 0u);
    // Over cleared bytes the alpha blend leaves d + ((s - d) * (sa + 1) >> 8) in each colour.
    const uint32_t s = Source(3, 2);
    // For Source(3, 2) sa is 50: blue 173 * 51 >> 8 = 34, green 80 * 51 >> 8 = 15, red 18 * 51 >>
    // 8 = 3. The loop stops before the fourth byte, so the expected alpha is the cleared 0.
    const uint32_t sa = s >> 24;
    uint32_t expected = 0;
    for (int k = 0; k < 3; ++k) expected |= ((((s >> (8 * k)) & 255) * (sa + 1)) >> 8) << (8 * k);
    // Layer a stands at (5, 5), so its pixel (3, 2) lands on (8, 7).
    EXPECT_EQ(PixelOf(screen, 8, 7), expected);
}

// The expected bytes come from calling the selected routine directly on the background row. This
// checks which routine composition picks and the arguments it passes, not the arithmetic inside
// the routine.
TEST_F(LayerComposeTest, EachChildIsDrawnWithTheRoutineOfItsKind) {
    struct Case {
        const char* mChild;  // arguments after PATH, INDEX and X, Y
        int mGroup;
        int mMode;
    };
    // Group 0 is an opaque child, 1 a child with alpha, 2 an opaque child under a rule and 3 a
    // child with alpha under a rule; the mode is the BLEND value, 0 when it is not given. RULE="r"
    // with RULE_INDEX=1 and RULE="r.1" name the same layer.
    const Case cases[] = {
        {"FILE=\"src.bmp\"", 0, 0},
        {"FILE=\"src.bmp\", ALPHA=128, BLEND=3", 0, 3},
        {"FILE=\"srca.bmp\", BLEND=5", 1, 5},
        {"FILE=\"srca.bmp\", ALPHA=100", 1, 0},
        {"FILE=\"srca.bmp\", ALPHA=77, BLEND=16", 1, 16},
        {"FILE=\"src.bmp\", RULE=\"r\", RULE_INDEX=1, RULE_LEVEL=100, RULE_VAGUE=64", 2, 0},
        {"FILE=\"src.bmp\", RULE=\"r.1\", RULE_LEVEL=130, RULE_VAGUE=256, ALPHA=200, BLEND=8", 2, 8},
        {"FILE=\"srca.bmp\", RULE=\"r.1\", RULE_LEVEL=200, ALPHA=128, BLEND=1", 3, 1},
        {"FILE=\"srca.bmp\", RULE=\"r.1\", RULE_LEVEL=256", 1, 0},  // a full level is no rule
        {"FILE=\"src.bmp\", RULE=\"nothing\", RULE_LEVEL=10", 0, 0},  // nor a rule layer that is not there
    };
    for (const Case& c : cases) {
        // The rule layer is placed at X=1000, beyond the 640 columns of the screen, so it supplies
        // rule values without being seen. The child covers columns 8 to 23 and rows 4 to 11,
        // wholly inside the 64 x 32 background.
        ASSERT_EQ(Scene(std::string("LAYER_SET PATH=\"bg\", INDEX=1, FILE=\"bg.bmp\"\n"
                                    "LAYER_SET PATH=\"r\", INDEX=1, FILE=\"rule.bmp\", X=1000\n"
                                    "LAYER_SET PATH=\"c\", INDEX=2, X=8, Y=4, ") +
                        c.mChild),
                  std::vector<int32_t>{})
            << c.mChild;
        const Layer& screen = ComposeScreen();
        const Layer& child = *LayerAt("W0/c.2");
        const Layer& background = *LayerAt("W0/bg.1");
        const Layer& rule = *LayerAt("W0/r.1");
        const bool ruled = c.mGroup >= 2;
        if (ruled) {
            // The table is global and holds one child's weights at a time, so it is rebuilt here
            // for the child under test. The opacity is then multiplied in: at ALPHA=200 a weight
            // of 129 becomes 129 * 200 >> 8 = 100, and at 256 the weights stay as they are. The
            // loop starts at 1 because the weight of rule value v is entry v + 1.
            BuildRuleWeights(child.mRuleLevel, child.mRuleVague);
            for (size_t r = 1; r < g_RuleWeightTable.size(); ++r)
                g_RuleWeightTable[r] = (g_RuleWeightTable[r] * child.mAlpha) >> 8;
        }
        // The last argument says whether the child has full opacity, 256; ALPHA=100 asks for the
        // fading variant of the same group and mode.
        BlendRowFn routine = SelectBlendRoutine(c.mGroup, c.mMode, child.mAlpha == 256);
        for (int32_t y = 0; y < 8; ++y) {
            uint8_t expected[16 * 4];
            std::memcpy(expected, Row(background, 8, y + 4), sizeof expected);
            // The two number arguments change meaning with the kind: level and vagueness for a
            // ruled child, whose opacity is already in the table, otherwise the opacity and 0.
            routine(expected, Row(child, 0, y), ruled ? Row(rule, 0, y) : nullptr, ruled ? child.mRuleLevel : child.mAlpha,
                    ruled ? child.mRuleVague : 0, sizeof expected);
            ASSERT_EQ(std::memcmp(expected, Row(screen, 8, y + 4), sizeof expected), 0) << c.mChild << ", row " << y;
        }
    }
}

// A rule must have the size of the child it is laid over, here 8 x 8 against 16 x 8. ComposeLayer
// is called directly because its result, -1 on failure, is what the test needs besides the report.
TEST_F(LayerComposeTest, RuleLayerOfAnotherSizeEndsTheComposition) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"r\", INDEX=1, FILE=\"other.bmp\", X=1000\n"
                    "LAYER_SET PATH=\"c\", INDEX=2, FILE=\"src.bmp\", RULE=\"r.1\", RULE_LEVEL=100"),
              std::vector<int32_t>{});
    EXPECT_EQ(ComposeLayer(NodeAt("W0", true), false), -1);
    ASSERT_EQ(Reports(), std::vector<int32_t>{100310});
    const std::string text = FirstReportText();
    EXPECT_NE(text.find("c.2 (16 x 8)"), std::string::npos) << text;
    EXPECT_NE(text.find("r.1 (8 x 8)"), std::string::npos) << text;
}

// Each of the first four children has a different reason to be left out. The ruled one names a
// rule layer that does not exist, yet level 0 alone hides it; with a level of 10 such a child is
// drawn as if it had no rule.
TEST_F(LayerComposeTest, HiddenTransparentAndUnreachedChildrenAreSkipped) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"hidden\", INDEX=1, FILE=\"src.bmp\", VISIBLE=0\n"
                    "LAYER_SET PATH=\"clear\", INDEX=2, FILE=\"src.bmp\", ALPHA=0\n"
                    "LAYER_SET PATH=\"ruled\", INDEX=3, FILE=\"src.bmp\", RULE=\"nothing\", RULE_LEVEL=0\n"
                    "LAYER_SET PATH=\"texture\", INDEX=4, FILE=\"src.bmp\"\n"
                    "LAYER_SET PATH=\"shown\", INDEX=5, FILE=\"src.bmp\""),
              std::vector<int32_t>{});
    // The texture kind is set by hand after the scene has run, and has to be in place before
    // composition starts.
    LayerAt("W0/texture.4")->mTextureKind = 1;
    ComposeScreen();
    for (const char* path : {"W0/hidden.1", "W0/clear.2", "W0/ruled.3", "W0/texture.4"})
        EXPECT_EQ(LayerAt(path)->mDrawn, 0) << path;
    EXPECT_EQ(LayerAt("W0/shown.5")->mDrawn, 1);
}

// The marker is written into the screen buffer without marking anything, so it survives only if
// composition keeps to the dirty rectangle.
TEST_F(LayerComposeTest, OnlyTheDirtyRectangleIsComposedAgain) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"bg\", INDEX=1, FILE=\"full.bmp\"\n"
                    "LAYER_SET PATH=\"s\", INDEX=2, FILE=\"src.bmp\", X=10, Y=10"),
              std::vector<int32_t>{});
    Layer& screen = ComposeScreen();
    // The edges of the rectangle are inclusive: a width of 640 gives a right edge of 639.
    EXPECT_EQ(screen.mPresentRect.mRight, 639) << "a new group is presented whole";
    // Without the reset the whole-screen rectangle of the first composition would remain and hide
    // the smaller one checked below.
    ResetPresentRects(g_LayerRoot);
    const uint32_t marker = Bgra(1, 2, 3, 4);
    std::memcpy(screen.mImage.mPixels.Bytes() + (300 * 640 + 300) * 4, &marker, 4);
    Layer& sprite = *LayerAt("W0/s.2");
    // The area is marked both before and after the move, because a mark takes the position the
    // layer has at that moment. Columns 10 to 25 and 20 to 35 join to 10 to 35, and rows 10 to 17
    // stay. With the second mark alone the old picture would remain on the screen.
    MarkAreaInParent(NodeAt("W0/s.2"));
    sprite.mX = 20;
    MarkAreaInParent(NodeAt("W0/s.2"));
    ComposeScreen();
    EXPECT_EQ(PixelOf(screen, 300, 300), marker) << "outside the dirty rectangle nothing is drawn";
    EXPECT_EQ(PixelOf(screen, 10, 10), Background(10, 10)) << "the old place is drawn again";
    EXPECT_EQ(PixelOf(screen, 20, 10), OpaqueSource(0, 0));
    EXPECT_EQ(screen.mPresentRect.mLeft, 10);
    EXPECT_EQ(screen.mPresentRect.mRight, 35);
    EXPECT_EQ(screen.mPresentRect.mBottom, 17);
}

// A path ending in a slash names a group with its own buffer of WIDTH x HEIGHT. Its child has
// alpha, yet the parent blends the finished buffer as an opaque picture.
TEST_F(LayerComposeTest, NestedGroupIsComposedFirstAndDrawnAsOpaque) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"bg\", INDEX=1, FILE=\"full.bmp\"\n"
                    "LAYER_SET PATH=\"g/\", KEY=2, WIDTH=32, HEIGHT=16, X=100, Y=50, ALPHA=128\n"
                    "LAYER_SET PATH=\"g/s\", INDEX=1, FILE=\"srca.bmp\", X=4, Y=2"),
              std::vector<int32_t>{});
    Layer& screen = ComposeScreen();
    const Layer& group = *LayerAt("W0/g", true);
    EXPECT_EQ(group.mImage.mHasAlpha, 0) << "a nested group counts as opaque";
    EXPECT_EQ(screen.mImage.mHasAlpha, 1);
    EXPECT_EQ(PixelOf(group, 0, 0), 0u) << "the group's own buffer is cleared where no child covers it";
    // The group is drawn at opacity 128 over the background, its cleared pixels included.
    uint8_t expected[32 * 4];
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            const uint32_t p = Background(100 + x, 50 + y);
            std::memcpy(expected + x * 4, &p, 4);
        }
        // Group 0, mode 0 and a false last argument select the plain opaque routine with fading.
        // Where the group's buffer is cleared, this fades the background towards black.
        SelectBlendRoutine(0, 0, false)(expected, Row(group, 0, y), nullptr, 128, 0, sizeof expected);
        ASSERT_EQ(std::memcmp(expected, Row(screen, 100, 50 + y), sizeof expected), 0) << "row " << y;
    }
}

// The scene mixes opaque, alpha, ruled and nested children at heights from row 5 to row 477, so
// that split work meets different kinds of rows.
TEST_F(LayerComposeTest, WorkersComposeTheBytesOfOneThread) {
    ASSERT_EQ(Scene("LAYER_SET PATH=\"r\", INDEX=1, FILE=\"rule.bmp\", X=1000\n"
                    "LAYER_SET PATH=\"a\", INDEX=2, FILE=\"bg.bmp\", X=3, Y=400, ALPHA=90\n"
                    "LAYER_SET PATH=\"b\", INDEX=3, FILE=\"srca.bmp\", X=30, Y=5, BLEND=10\n"
                    "LAYER_SET PATH=\"c\", INDEX=4, FILE=\"src.bmp\", X=600, Y=300, RULE=\"r.1\", RULE_LEVEL=77\n"
                    "LAYER_SET PATH=\"d\", INDEX=5, FILE=\"srca.bmp\", X=620, Y=470\n"
                    "LAYER_SET PATH=\"g/\", KEY=6, WIDTH=100, HEIGHT=300, X=200, Y=100, ALPHA=200\n"
                    "LAYER_SET PATH=\"g/e\", INDEX=1, FILE=\"bg.bmp\", X=10, Y=250"),
              std::vector<int32_t>{});
    const Layer& screen = ComposeScreen();
    // The bytes are copied because screen refers to the live layer, whose buffer the second
    // composition writes again.
    const std::vector<uint8_t> alone(screen.mImage.mPixels.Bytes(), screen.mImage.mPixels.Bytes() + screen.mImage.ImageBytes());
    ASSERT_TRUE(StartWorkerPool(3));
    // Nothing has changed since the first composition. Without this mark the second would have no
    // dirty area, and the comparison would pass without the workers having drawn.
    MarkGroupsChanged(NodeAt("W0", true));
    ComposeScreen();
    EXPECT_EQ(std::memcmp(alone.data(), screen.mImage.mPixels.Bytes(), alone.size()), 0);
}

}  // namespace
