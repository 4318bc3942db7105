// Window composition and presentation: the picture as it is, scaled smoothly or to the nearest
// pixel, centred in full screen, the black client after the screen layer is hidden, the whole
// composition of a window just shown, and sub-windows.

#include <gtest/gtest.h>

#include <cstring>

#include "config/state.h"
#include "display/scaling.h"
#include "display/state.h"
#include "display/window_composition.h"
#include "display_fixture.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_group.h"
#include "graphics/layers/layer_marks.h"
#include "platform/video/state.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "window/display_fit.h"
#include "window/state.h"

namespace {

class PresentationTest : public DisplayFixture {
protected:
    // The screen layer composed (it has no children, so it is cleared), then given noise.
    void ComposeNoise(uint32_t seed) {
        // Composing clears the layer, so it has to come before the noise; the other way round the
        // noise would be wiped.
        ASSERT_EQ(ComposeWindow(Main()), 0);
        FillWithNoise(Screen(), seed);
    }
    // The expected picture comes from calling the scalers directly on the whole layer. The tests
    // therefore check which scaler the presentation picks and where the result lands, not the
    // scaling arithmetic.
    static std::vector<uint8_t> Scaled(bool smooth, int32_t width, int32_t height) {
        std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
        const Layer& screen = Screen();
        if (smooth) ScaleSmooth(screen.mImage.mPixels.Bytes(), screen.Width(), screen.Height(), out.data(), width, height);
        else ScaleNearest(screen.mImage.mPixels.Bytes(), screen.Width(), screen.Height(), out.data(), width, height);
        return out;
    }
    static std::vector<uint8_t> Pixels(const Layer& layer) {
        const uint8_t* p = layer.mImage.mPixels.Bytes();
        return std::vector<uint8_t>(p, p + layer.mImage.ImageBytes());
    }
    // The rectangle of a client picture at (x, y).
    static std::vector<uint8_t> Cut(const std::vector<uint8_t>& client, int clientWidth, int x, int y, int width, int height) {
        std::vector<uint8_t> out;
        for (int row = 0; row < height; ++row) {
            // Rows follow each other without padding, four bytes to a pixel. In a client 1920
            // wide, the cut at x = 240 starts its second row at (1920 + 240) * 4 = 8640. The
            // rectangle has to lie inside the client, as nothing here checks it.
            auto start = client.begin() + ((y + row) * clientWidth + x) * 4;
            out.insert(out.end(), start, start + width * 4);
        }
        return out;
    }
};

TEST_F(PresentationTest, AtTheDisplaySizeThePictureGoesAsItIs) {
    Start(320, 240, 320, 240);
    ComposeNoise(1);
    ASSERT_EQ(PresentWindow(Main()), 0);
    int width = 0, height = 0;
    EXPECT_EQ(Shown(width, height), Pixels(Screen()));
    EXPECT_TRUE(g_WindowPresented[0]);
}

TEST_F(PresentationTest, LargerDisplayIsScaledSmoothlyOrToTheNearestPixel) {
    for (bool smooth : {true, false}) {
        Start(320, 240, 480, 360);
        g_SmoothScaling = smooth;
        ComposeNoise(2);
        ASSERT_EQ(PresentWindow(Main()), 0);
        int width = 0, height = 0;
        EXPECT_EQ(Shown(width, height), Scaled(smooth, 480, 360)) << (smooth ? "smooth" : "nearest");
        // Start builds a whole window and layer tree, so the second pass needs the state cleared
        // as between two tests.
        TearDown();
        SetUp();
    }
}

TEST_F(PresentationTest, FullScreenOverTheDesktopIsCentredAndSmooth) {
    Start(320, 240, 1920, 1080);
    g_FullScreen = true;
    g_FullScreenKind = video::FullScreenKind::Desktop;
    g_SmoothScaling = false;
    // Start made the client and the display both 1920 wide. Here only the display narrows to 1440,
    // which is 320 * 1080 / 240, and the screen buffer has to be resized to match before
    // presenting.
    g_DisplayWidth = 1440;
    ASSERT_TRUE(ResizeScreenBuffer(1440, 1080));
    ComposeNoise(3);
    ASSERT_EQ(PresentWindow(Main()), 0);
    // The picture is centred: (1920 - 1440) / 2 = 240 columns are left on each side, and none
    // above or below.
    EXPECT_EQ(g_PresentOffsetX, 240);
    EXPECT_EQ(g_PresentOffsetY, 0);
    int width = 0, height = 0;
    std::vector<uint8_t> client = Shown(width, height);
    ASSERT_EQ(width, 1920);
    EXPECT_EQ(Cut(client, width, 240, 0, 1440, 1080), Scaled(true, 1440, 1080)) << "smooth whatever the switch says";
}

TEST_F(PresentationTest, HiddenScreenLayerPaintsTheClientBlackOnce) {
    // The layer is two columns narrower than the client, so the check for black below also covers
    // columns that the layer itself does not reach.
    Start(318, 240, 320, 240);
    ComposeNoise(4);
    ASSERT_EQ(PresentWindow(Main()), 0);
    Screen().mVisible = 0;
    ASSERT_EQ(PresentWindow(Main()), 0);
    // The flag drops together with the black painting; the next present finds it down and leaves
    // the client alone.
    EXPECT_FALSE(g_WindowPresented[0]);
    int width = 0, height = 0;
    std::vector<uint8_t> client = Shown(width, height);
    EXPECT_EQ(client, std::vector<uint8_t>(client.size(), 0)) << "318 rounds to 316 + 4 = 320 columns";
    std::string& pixels = video::g_HeadlessWindows[static_cast<size_t>(Main().mHwnd)].mPixels;
    // The marker is written straight into the headless window's pixels, so another black painting
    // would show up as 0.
    std::memset(pixels.data(), 0x55, pixels.size());
    ASSERT_EQ(PresentWindow(Main()), 0);
    EXPECT_EQ(static_cast<uint8_t>(pixels[0]), 0x55) << "not every frame";
}

TEST_F(PresentationTest, AWindowJustShownIsComposedWhole) {
    Start(64, 32, 64, 32);
    ASSERT_EQ(ComposeWindow(Main()), 0);
    // Clears the marks of the composition above, so any mark seen later comes from a later call.
    ResetPresentRects(g_LayerRoot);
    Main().mVisible = 0;
    ASSERT_EQ(ComposeWindow(Main()), 0);
    EXPECT_EQ(Screen().mChanged, 0) << "nothing is composed for a hidden window";
    Main().mVisible = 1;
    ASSERT_EQ(ComposeWindow(Main()), 0);
    EXPECT_EQ(Screen().mChanged, 1);
    // The rectangle's right and bottom edges are inclusive: a layer of 64 by 32 ends at 63 and 31.
    EXPECT_EQ(Screen().mPresentRect.mRight, 63);
    EXPECT_EQ(Screen().mPresentRect.mBottom, 31);
    ResetPresentRects(g_LayerRoot);
    ASSERT_EQ(ComposeWindow(Main()), 0);
    EXPECT_EQ(Screen().mChanged, 0) << "once";
}

TEST_F(PresentationTest, AnotherScreenLayerIsComposedWholeWithTheGroupsInside) {
    Start(64, 32, 64, 32);
    ASSERT_EQ(ComposeWindow(Main()), 0);
    ObjectNode* other = CreateGroupLayer(g_LayerRoot, "S1", 64, 32, 2);
    ObjectNode* inner = CreateGroupLayer(other, "S1/N", 5, 5, 1);
    ASSERT_NE(inner, nullptr);
    // The marks are cleared after the groups are made and before the screen layer is switched, so
    // the rectangles checked below come from the switch alone.
    ResetPresentRects(g_LayerRoot);
    Main().mScreenLayer = other;
    ASSERT_EQ(ComposeWindow(Main()), 0);
    EXPECT_EQ(LayerOf(other)->mPresentRect.mRight, 63);
    EXPECT_EQ(LayerOf(inner)->mPresentRect.mRight, 4) << "a group inside is composed too";
}

TEST_F(PresentationTest, SubWindowShowsItsScreenLayerAtItsPlace) {
    Start(64, 32, 64, 32);
    ObjectNode* groupNode = CreateGroupLayer(g_LayerRoot, "S1", 20, 10, 2);
    // The node is dereferenced on the next line, so the test has to stop here if the group was not
    // made.
    ASSERT_NE(groupNode, nullptr);
    Layer& group = *LayerOf(groupNode);
    group.mX = 3;
    group.mY = 2;
    WindowRecord& sub = g_WindowRecords[1];
    video::WindowDesc desc;
    desc.mWidth = 40;
    desc.mHeight = 20;
    sub.mHwnd = video::CreateWindow(desc);
    sub.mVisible = 1;
    sub.mScreenLayer = groupNode;
    ASSERT_EQ(ComposeWindow(sub), 0);
    // As with the main window, the noise goes in after composing, which would clear it.
    FillWithNoise(group, 6);
    ASSERT_EQ(PresentWindow(sub), 0);
    std::string client;
    int width = 0, height = 0;
    // Shown reads only the main window, so the picture of the sub-window is fetched directly.
    ASSERT_TRUE(video::LastPresented(sub.mHwnd, client, width, height));
    // The group's own position (3, 2) is where it appears in the client of 40 by 20, at its own
    // size of 20 by 10 and without scaling.
    EXPECT_EQ(Cut(std::vector<uint8_t>(client.begin(), client.end()), width, 3, 2, 20, 10), Pixels(group));
}

}  // namespace
