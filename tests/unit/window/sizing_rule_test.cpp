// The aspect-ratio rules of the main window and the display fit, on their numbers.

#include <gtest/gtest.h>

#include "window/display_fit.h"
#include "window/sizing_rule.h"

namespace {

TEST(SizingRule, EdgesFollowTheGameShape) {
    struct Case {
        SizingEdge mEdge;
        ClientSize mProposed, mExpected;
    };
    const Case cases[] = {
        // An 800 x 600 game dragged by its right edge to 1000 pixels is 1000 x 750.
        {SizingEdge::Horizontal, {1000, 600}, {1000, 750}},
        {SizingEdge::Horizontal, {401, 600}, {401, 301}},  // 300.75 rounds to 301
        {SizingEdge::Vertical, {800, 300}, {400, 300}},
        {SizingEdge::Vertical, {800, 301}, {401, 301}},  // 401.33 + 0.5
        // Corners keep the side that needs the smaller change: too wide for its height
        // (excess <= 0) gives the height that fits the width, too narrow the width.
        {SizingEdge::Corner, {1200, 700}, {1200, 900}},
        {SizingEdge::Corner, {900, 900}, {1200, 900}},
        {SizingEdge::Corner, {800, 600}, {800, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplySizingRule(c.mEdge, 800, 600, c.mProposed), c.mExpected)
            << c.mProposed.mWidth << " x " << c.mProposed.mHeight;
    }
    // A game without height counts as square.
    EXPECT_EQ(ApplySizingRule(SizingEdge::Horizontal, 800, 0, {500, 20}), (ClientSize{500, 500}));
}

TEST(SizingRule, TheChangedSidesTellTheEdge) {
    EXPECT_EQ(EdgeOfResize({800, 600}, {1000, 600}), SizingEdge::Horizontal);
    EXPECT_EQ(EdgeOfResize({800, 600}, {800, 700}), SizingEdge::Vertical);
    EXPECT_EQ(EdgeOfResize({800, 600}, {900, 700}), SizingEdge::Corner);
}

TEST(SizingRule, FitToRatioIsCappedAtTheDesktop) {
    EXPECT_EQ(FitClientToRatio(800, 600, {1000, 750}, 1920, 1080), (ClientSize{1000, 750}));
    EXPECT_EQ(FitClientToRatio(800, 600, {1600, 600}, 1920, 1080), (ClientSize{800, 600}));
    EXPECT_EQ(FitClientToRatio(800, 600, {800, 900}, 1920, 1080), (ClientSize{800, 600}));
    // A window dragged beyond the desktop stays within it.
    EXPECT_EQ(FitClientToRatio(800, 600, {3000, 2250}, 1920, 1080), (ClientSize{1440, 1080}));
    EXPECT_EQ(MinimumClientSize(800, 600), (ClientSize{200, 150}));
    EXPECT_EQ(MinimumClientSize(600, 800), (ClientSize{112, 150}));
}

TEST(DisplayFit, FourModesAndTheDesktopRule) {
    struct Case {
        int32_t mMode, mGameW, mGameH, mTargetW, mTargetH;
        DisplayFit mExpected;
    };
    const Case cases[] = {
        // A 4:3 game in a 16:9 target: full height (kind 2) when fitting inside, full width
        // (kind 1) when filling, the target when stretched, the game's size unscaled.
        {1, 800, 600, 1920, 1080, {1440, 1080, 2}},
        {2, 800, 600, 1920, 1080, {1920, 1440, 1}},
        {3, 800, 600, 1920, 1080, {1920, 1080, 3}},
        {0, 800, 600, 1920, 1080, {800, 600, 0}},
        // A 16:9 game in a 4:3 target.
        {1, 1280, 720, 1024, 768, {1024, 576, 1}},
        {2, 1280, 720, 1024, 768, {1365, 768, 2}},
        // Unscaled, a game larger than the desktop is shown at half the desktop; mode 2 may
        // overflow the desktop, which it fills.
        {0, 2560, 1600, 2560, 1600, {960, 540, 0}},
        {3, 800, 600, 2000, 1000, {960, 540, 3}},
    };
    for (const Case& c : cases) {
        DisplayFit fit = ComputeDisplayFit(c.mMode, c.mGameW, c.mGameH, c.mTargetW, c.mTargetH, 1920, 1080);
        EXPECT_EQ(fit.mWidth, c.mExpected.mWidth) << "mode " << c.mMode;
        EXPECT_EQ(fit.mHeight, c.mExpected.mHeight) << "mode " << c.mMode;
        EXPECT_EQ(fit.mKind, c.mExpected.mKind) << "mode " << c.mMode;
    }
}

}  // namespace
