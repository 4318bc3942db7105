// LAYER_SET: creation of plain layers and groups, the operators and their clamps, positions,
// sizes, masks, rule names, the order key, and every refusal.

#include <gtest/gtest.h>

#include "core/state.h"
#include "layer_fixture.h"
#include "script/object_tree.h"
#include "window/state.h"

namespace {

// 100 x 50, opaque: blue = x, green = y.
uint32_t Wide(int32_t x, int32_t y) { return Bgra(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255); }

class LayerSetTest : public LayerFixture {
protected:
    // Registers wide.bmp through Game's prepare callback, so a body run through this helper can
    // name it in FILE. Tests that need a second image pass their own callback to Game instead.
    std::vector<int32_t> WithWide(const std::string& body) {
        return Game(body, [this] { AddImage("wide.bmp", 100, 50, Wide); });
    }
};

// The command gives only INDEX and X, with no FILE, so it may not make the layer. The report text
// names the layer by its full path, the name joined to its index by a dot. The switch silences
// only the report: with flag 1 at 0 the command still makes nothing.
TEST_F(LayerSetTest, MissingLayerEndsTheCommandByTheReportSwitch) {
    EXPECT_EQ(Game("LAYER_SET PATH=\"ghost\", INDEX=2, X=5"), (std::vector<int32_t>{101230}));
    EXPECT_NE(FirstReportText().find("W0/ghost.2"), std::string::npos) << FirstReportText();
    EXPECT_EQ(Game("LAYER_SET PATH=\"ghost\", INDEX=2, X=5", [] { g_OptionFlags[1] = 0; }), std::vector<int32_t>{});
    EXPECT_EQ(NodeAt("W0/ghost.2"), nullptr);
}

// OPTION_FLAGS sets flag n from its argument FLAGn (id n + 1), by the value's low byte; flag 1
// is the report switch of LAYER_SET, and no other flag touches it.
TEST_F(LayerSetTest, OptionFlagOneIsSetByTheCommand) {
    // 256 is 0x100, whose low byte is 0, so it turns the switch off just as 0 does. The fourth
    // case shows that the switch can be turned on again within one game.
    struct Case {
        const char* mFlags;
        std::vector<int32_t> mReports;
    } cases[] = {
        {"", {101230}},
        {"OPTION_FLAGS FLAG1=0\n", {}},
        {"OPTION_FLAGS FLAG1=256\n", {}},
        {"OPTION_FLAGS FLAG1=0\nOPTION_FLAGS FLAG1=1\n", {101230}},
        {"OPTION_FLAGS FLAG2=0, FLAG98=0\n", {101230}},
    };
    // The last case reports again although earlier cases turned the switch off, so each Game call
    // has to start from fresh flags. A flag that survived from one run to the next would break it.
    for (const Case& c : cases) {
        EXPECT_EQ(Game(std::string(c.mFlags) + "LAYER_SET PATH=\"ghost\", INDEX=2, X=5"), c.mReports) << c.mFlags;
        EXPECT_EQ(NodeAt("W0/ghost.2"), nullptr) << c.mFlags;
    }
    // FLAG98 has the highest argument id (99) a command can be given.
    ASSERT_EQ(Game("OPTION_FLAGS FLAG2=7, FLAG98=0x1FF"), std::vector<int32_t>{});
    EXPECT_EQ(g_OptionFlags[2], 7);
    EXPECT_EQ(g_OptionFlags[98], 0xFF);
    EXPECT_EQ(g_OptionFlags[1], 1) << "all flags are 1 at start";
}

TEST_F(LayerSetTest, ImageLoadsIntoANewLayerAtItsIndexAndKeepsItsName) {
    ASSERT_EQ(WithWide("LAYER_SET PATH=\"bg\", INDEX=4, FILE=\"wide.bmp\", X=10, Y=-3"), std::vector<int32_t>{});
    ObjectNode* node = NodeAt("W0/bg.4");
    ASSERT_NE(node, nullptr);
    // KEY is not given here, so the key has to come from INDEX=4.
    EXPECT_EQ(node->mKey, 4) << "the index is the new layer's key";
    const Layer& layer = *LayerOf(node);
    EXPECT_EQ(layer.Width(), 100);
    EXPECT_EQ(layer.Height(), 50);
    EXPECT_EQ(layer.mImage.mHasAlpha, 0);
    // (99, 49) is the last pixel of a 100 x 50 image, so a wrong row length or a shortened copy
    // would show here.
    EXPECT_EQ(PixelOf(layer, 99, 49), Wide(99, 49));
    EXPECT_EQ(layer.mFileName, "wide.bmp");
    EXPECT_EQ(layer.mX, 10);
    // Fine positions count hundredths of a pixel: Y=-3 is stored as -300.
    EXPECT_EQ(layer.mYFine, -300);
}

TEST_F(LayerSetTest, OperatorsApplyToTheOldValueWithTheirClamps) {
    struct Case {
        const char* mSteps;  // after RULE_LEVEL=100 and X=5
        int64_t mRuleLevel, mX;
    };
    // Each case starts from a newly made layer. RULE_LEVEL stays within 0..256, while X has no
    // bounds: 100 + 200 stops at 256 and 100 - 200 at 0, but 5 - 300 stays -295. Truncation goes
    // toward zero, so 5 / -2 gives -2 and not -3.
    const Case cases[] = {
        {"RULE_LEVEL+=200, X+=200", 256, 205},     // add: only the upper bound
        {"RULE_LEVEL-=200, X-=300", 0, -295},      // subtract: only the lower bound
        {"RULE_LEVEL*=3, X*=-3", 256, -15},        // multiply: both bounds
        {"RULE_LEVEL/=0, X/=0", 100, 5},           // a zero divisor keeps the old value
        {"RULE_LEVEL/=3, X/=-2", 33, -2},          // division truncates
        {"RULE_LEVEL=7, X=-8", 7, -8},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Game(std::string("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", RULE_LEVEL=100, X=5\n") +
                       "LAYER_SET PATH=\"a\", INDEX=1, " + c.mSteps),
                  std::vector<int32_t>{})
            << c.mSteps;
        const Layer& layer = *LayerAt("W0/a.1");
        EXPECT_EQ(layer.mRuleLevel, c.mRuleLevel) << c.mSteps;
        EXPECT_EQ(layer.mX, c.mX) << c.mSteps;
        // Every operator on X has to carry the fine position along, also for negative results:
        // -295 gives -29500.
        EXPECT_EQ(layer.mXFine, c.mX * 100) << c.mSteps;
    }
}

TEST_F(LayerSetTest, OpacityAndVisibilityWaitForTheNextFrame) {
    // The WAIT lets the first command's ALPHA=200 and VISIBLE=0 become the current values. No WAIT
    // follows the second command, so its values are still pending when the game ends and both
    // states can be read side by side.
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", ALPHA=200, VISIBLE=0\n"
                   "WAIT PASSES=1\n"
                   "LAYER_SET PATH=\"a\", INDEX=1, ALPHA+=100, VISIBLE=1"),
              std::vector<int32_t>{});
    const Layer& layer = *LayerAt("W0/a.1");
    EXPECT_EQ(layer.mAlpha, 200) << "the command ended the game before its pending state took effect";
    EXPECT_EQ(layer.mVisible, 0);
    EXPECT_EQ(layer.mPendingAlpha, 256) << "200 + 100 stops at 256";
    EXPECT_EQ(layer.mPendingVisible, 1);
    // Clamping belongs to the operators: ALPHA+=100 on 200 is cut to 256, but a plain ALPHA=300 is
    // refused with a report.
    EXPECT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", ALPHA=300"), std::vector<int32_t>{101000})
        << "a set is left to the argument's range check";
}

TEST_F(LayerSetTest, FineAndWholePositionsFollowEachOther) {
    // 150 hundredths give the whole position 1. -150 gives -1, where rounding down would give -2.
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X_FINE=150, Y_FINE=-150"), std::vector<int32_t>{});
    EXPECT_EQ(LayerAt("W0/a.1")->mX, 1);
    EXPECT_EQ(LayerAt("W0/a.1")->mY, -1) << "the hundredth truncates toward zero";
    // X=3 differs from the whole position 1, so the fine position is rebuilt as 3 * 100 and the
    // old 50 hundredths are lost. In the next game X=1 equals the whole position, and the 150
    // stays.
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X_FINE=150\nLAYER_SET PATH=\"a\", INDEX=1, X=3"),
              std::vector<int32_t>{});
    EXPECT_EQ(LayerAt("W0/a.1")->mXFine, 300);
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X_FINE=150\nLAYER_SET PATH=\"a\", INDEX=1, X=1"),
              std::vector<int32_t>{});
    EXPECT_EQ(LayerAt("W0/a.1")->mXFine, 150) << "an unchanged whole position keeps the fine one";
}

TEST_F(LayerSetTest, NewSizeKeepsTheTopLeftOverOpaqueBlack) {
    // One command cuts the width from 100 to 60 and extends the height from 50 to 80. Nothing is
    // scaled: (59, 49), the last pixel kept, still has its own colour, and the new rows start at y
    // = 50.
    ASSERT_EQ(WithWide("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"wide.bmp\", WIDTH=60, HEIGHT=80"),
              std::vector<int32_t>{});
    const Layer& layer = *LayerAt("W0/a.1");
    ASSERT_EQ(layer.Width(), 60);
    ASSERT_EQ(layer.Height(), 80);
    EXPECT_EQ(PixelOf(layer, 59, 49), Wide(59, 49));
    EXPECT_EQ(PixelOf(layer, 0, 50), Bgra(0, 0, 0, 255));
    EXPECT_EQ(PixelOf(layer, 59, 79), Bgra(0, 0, 0, 255));
}

TEST_F(LayerSetTest, MaskBlueBecomesAlpha) {
    auto images = [this] {
        AddImage("wide.bmp", 100, 50, Wide);
        AddImage("small.bmp", 10, 10, Wide);
    };
    // Wide stores x in blue, so the mask gives column 37 an alpha of 37, while the layer's own
    // blue, green and red stay as they were. The mask layer stands at X=1000 and still lines up,
    // because pixels are matched by their place in the image and not on the screen.
    ASSERT_EQ(Game("LAYER_SET PATH=\"m\", INDEX=1, FILE=\"wide.bmp\", X=1000\n"
                   "LAYER_SET PATH=\"a\", INDEX=2, FILE=\"wide.bmp\", MASK=\"m.1\"\n"
                   "LAYER_SET PATH=\"b\", INDEX=3, FILE=\"wide.bmp\", MASK=\"nothing\"",
                   images),
              std::vector<int32_t>{});
    const Layer& masked = *LayerAt("W0/a.2");
    EXPECT_EQ(masked.mImage.mHasAlpha, 1);
    EXPECT_EQ(PixelOf(masked, 37, 5), Bgra(37, 5, 7, 37));
    EXPECT_EQ(LayerAt("W0/b.3")->mImage.mHasAlpha, 0) << "a mask that does not exist is ignored";

    // Here the mask is 10 x 10 against a 100 x 50 image. This failure makes no report, so the list
    // stays empty; it shows only in the quit request and the output text.
    EXPECT_EQ(Game("LAYER_SET PATH=\"m\", INDEX=1, FILE=\"small.bmp\"\n"
                   "LAYER_SET PATH=\"a\", INDEX=2, FILE=\"wide.bmp\", MASK=\"m.1\"",
                   images),
              std::vector<int32_t>{});
    EXPECT_TRUE(g_QuitRequested) << "a mask of another size ends the run";
    EXPECT_NE(Output().find("レイヤ画像とマスクレイヤ画像のサイズが異なります。"), std::string::npos) << Output();
}

TEST_F(LayerSetTest, KeyReordersSiblingsAndStaysPositive) {
    // The operators keep keys at 1 or more: a becomes 1 + 5 = 6, c becomes 3 - 10 = -7 and is
    // raised to 1, b becomes 2 * 0 = 0 and is raised to 1. c reaches key 1 before b does, so b is
    // placed after it.
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", KEY=1, FILE=\"\"\n"
                   "LAYER_SET PATH=\"b\", KEY=2, FILE=\"\"\n"
                   "LAYER_SET PATH=\"c\", KEY=3, FILE=\"\"\n"
                   "LAYER_SET PATH=\"a\", KEY+=5\n"
                   "LAYER_SET PATH=\"c\", KEY-=10\n"
                   "LAYER_SET PATH=\"b\", KEY*=0"),
              std::vector<int32_t>{});
    ObjectNode* screen = NodeAt("W0", true);
    std::vector<std::string> order;
    std::vector<int64_t> keys;
    // The sibling list itself is kept in ascending key order, so walking it checks the links as
    // well as the keys.
    for (ObjectNode* n = screen->mFirstChild; n != nullptr; n = n->mNext) {
        order.push_back(n->mName);
        keys.push_back(n->mKey);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"})) << "equal keys keep the later one above";
    EXPECT_EQ(keys, (std::vector<int64_t>{1, 1, 6}));
}

TEST_F(LayerSetTest, GroupsAreMadeWithSizeAndKeyOnly) {
    // g/ has to come before g/x, since a path through a missing group is refused. h/ has a size
    // but no key: no group is made and no report either.
    ASSERT_EQ(Game("LAYER_SET PATH=\"g/\", KEY=5, WIDTH=64, HEIGHT=32\n"
                   "LAYER_SET PATH=\"h/\", WIDTH=64, HEIGHT=32\n"
                   "LAYER_SET PATH=\"g/x\", INDEX=1, FILE=\"\""),
              std::vector<int32_t>{});
    const Layer* group = LayerAt("W0/g", true);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->HasPixels());
    EXPECT_EQ(group->Width(), 64);
    // A new group's buffer starts as all zero, fully transparent, unlike the opaque black that
    // fills an enlarged plain layer.
    EXPECT_EQ(PixelOf(*group, 63, 31), 0u);
    EXPECT_EQ(NodeAt("W0/h", true), nullptr) << "without a key nothing is made, silently";
    EXPECT_NE(LayerAt("W0/g/x.1"), nullptr);
    EXPECT_EQ(NodeAt("W0/g/x.1")->mParent, NodeAt("W0/g", true));
}

TEST_F(LayerSetTest, GroupResizeComposesAtOnce) {
    // Pixel (19, 9) lies outside the first 8 x 8 buffer, so it can hold the child's colour only if
    // the child was drawn again after the resize. The body has no WAIT, so the command has to do
    // this itself.
    ASSERT_EQ(WithWide("LAYER_SET PATH=\"g/\", KEY=5, WIDTH=8, HEIGHT=8\n"
                       "LAYER_SET PATH=\"g/x\", INDEX=1, FILE=\"wide.bmp\"\n"
                       "LAYER_SET PATH=\"g/\", WIDTH=20, HEIGHT=10"),
              std::vector<int32_t>{});
    const Layer& group = *LayerAt("W0/g", true);
    ASSERT_EQ(group.Width(), 20);
    ASSERT_EQ(group.Height(), 10);
    EXPECT_EQ(PixelOf(group, 19, 9), Wide(19, 9)) << "the child is drawn into the new buffer";
}

TEST_F(LayerSetTest, RefusalsName) {
    struct Case {
        const char* mBody;
        int32_t mError;
    };
    const std::string longName(261, 'r');
    // Case holds only a pointer, so this string has to stay alive as long as the cases are used.
    const std::string longRule = "LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", RULE=\"" + longName + "\"";
    // A new size needs both dimensions and an image in the same command: the fifth case makes n.1
    // first and is then refused for sizing it without FILE.
    const Case cases[] = {
        {"LAYER_SET PATH=\"n\", FILE=\"\"", 100240},                            // neither index nor key
        {"LAYER_SET PATH=\"g/\", KEY=1, FILE=\"\"", 101280},                    // an image for a group
        {"LAYER_SET PATH=\"g/\", KEY=1, SHARE=\"a\"", 101280},                  // sharing for a group
        {"LAYER_SET PATH=\"n\", INDEX=1, FILE=\"\", WIDTH=5", 100243},          // width alone
        {"LAYER_SET PATH=\"n\", INDEX=1, FILE=\"\"\nLAYER_SET PATH=\"n\", INDEX=1, WIDTH=5, HEIGHT=5", 100244},
        {"LAYER_SET PATH=\"n\", INDEX=1, SHARE=\"ghost\"", 101250},
        {"LAYER_SET PATH=\"a b/c\", INDEX=1, FILE=\"\"", 100242},               // a space
        {"LAYER_SET PATH=\"none/x\", INDEX=1, FILE=\"\"", 100230},              // a missing group
        {longRule.c_str(), 100245},                                              // over 260 bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Game(c.mBody), std::vector<int32_t>{c.mError}) << c.mBody;
        EXPECT_TRUE(g_QuitRequested) << c.mBody;
    }
    // The share case runs again because the loop ended with other games, and NodeAt has to look at
    // the tree this refusal left behind.
    EXPECT_EQ(Game("LAYER_SET PATH=\"n\", INDEX=1, SHARE=\"ghost\""), std::vector<int32_t>{101250});
    EXPECT_EQ(NodeAt("W0/n.1"), nullptr) << "a refused share leaves no empty node";
}

TEST_F(LayerSetTest, NamesUpTo260BytesAreKept) {
    // 260 bytes is the longest name accepted; the refusals above use 261. RULE and RULE_INDEX are
    // joined with a dot into one stored name.
    const std::string name(260, 's');
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", SECOND=\"" + name + "\", RULE=\"r\", RULE_INDEX=3"),
              std::vector<int32_t>{});
    EXPECT_EQ(LayerAt("W0/a.1")->mSecondName, name);
    EXPECT_EQ(LayerAt("W0/a.1")->mRuleName, "r.3");
}

TEST_F(LayerSetTest, RenderValuesAreStoredWithTheirClamps) {
    // The second command pushes the values past their bounds: TINT 0xFFFFFF + 5 stops at
    // 0x1000000, SATURATION 200 + 100 and EFFECT_LEVEL 100 * 9 stop at 256, and OPTION 1 + 1 stays
    // 1. TRANSFORM_U and USER_A are not cut: 250 * 3 = 750 and 9 * -2 = -18.
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", SCALE_X=5000, TRANSFORM_U=250, "
                   "MODEL_T=-7, TINT=16777215, SATURATION=200, EFFECT=258, EFFECT_LEVEL=100, OPTION=1, BLEND=5, "
                   "RULE_VAGUE=64, USER_A=9\n"
                   "LAYER_SET PATH=\"a\", INDEX=1, TINT+=5, SATURATION+=100, EFFECT_LEVEL*=9, OPTION+=1, TRANSFORM_U*=3, "
                   "USER_A*=-2"),
              std::vector<int32_t>{});
    const Layer& layer = *LayerAt("W0/a.1");
    EXPECT_EQ(layer.mScaleX, 5000);
    // SCALE_Y is never given, so this is the value a new layer starts with.
    EXPECT_EQ(layer.mScaleY, 10000);
    EXPECT_FLOAT_EQ(layer.mTransformU, 750.0f);
    EXPECT_EQ(layer.mModelT, -7);
    EXPECT_EQ(layer.mTint, 0x1000000);
    EXPECT_EQ(layer.mSaturation, 256);
    EXPECT_EQ(layer.mEffect, 2) << "the low byte";
    EXPECT_EQ(layer.mEffectLevel, 256);
    EXPECT_EQ(layer.mOption, 1);
    EXPECT_EQ(layer.mBlendMode, 5);
    EXPECT_EQ(layer.mRuleVague, 64);
    EXPECT_EQ(layer.mUserA, -18);
}

}  // namespace
