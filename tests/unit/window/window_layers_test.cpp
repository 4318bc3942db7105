// What the windows take from layers: the drag test on the drag layer's pixels and the window
// shape from a layer's alpha, through a layer access of the test's own.

#include <gtest/gtest.h>

#include <array>

#include "platform/video/state.h"
#include "script/object_tree.h"
#include "window/display_fit.h"
#include "window/layer_access.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window/window_drag.h"
#include "window/window_shape.h"
#include "window_fixture.h"

namespace {

// A 4 x 2 layer at (100, 50) of the game screen: black, blue, transparent, red / all green.
constexpr int kLayerWidth = 4, kLayerHeight = 2;
constexpr std::array<uint8_t, kLayerWidth * kLayerHeight * 4> kPixels = {
    0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255,
    0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255,
};
ObjectNode g_Layer;

const WindowLayerAccess kTestLayers = {
    [](ObjectNode* layer, int32_t& w, int32_t& h) {
        w = kLayerWidth;
        h = kLayerHeight;
        return layer == &g_Layer;
    },
    [](ObjectNode* layer) { return layer == &g_Layer ? kPixels.data() : nullptr; },
    [](ObjectNode*, int64_t& x, int64_t& y) {
        x = 100;
        y = 50;
    },
    [](ObjectNode*) {},
    [](ObjectNode*, ObjectNode*) {},
};

class WindowLayersTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        SetWindowLayerAccess(kTestLayers);
        CreateMain(800, 600);
    }
};

TEST_F(WindowLayersTest, DragTestReadsTheLayerPixelUnderThePointer) {
    video::WindowId window = MainWindowId();
    EXPECT_FALSE(IsDragPoint(window, 101, 50)) << "no drag layer yet";
    g_WindowRecords[0].mDragLayer = &g_Layer;
    EXPECT_FALSE(IsDragPoint(window, 100, 50)) << "black does not drag";
    EXPECT_TRUE(IsDragPoint(window, 101, 50));
    EXPECT_TRUE(IsDragPoint(window, 103, 51));
    EXPECT_FALSE(IsDragPoint(window, 104, 50)) << "beside the layer";
    EXPECT_FALSE(IsDragPoint(window, 99, 50));
    // Shown twice as large, client points map back to the game screen.
    g_ClientWidth = g_DisplayWidth = 1600;
    g_ClientHeight = g_DisplayHeight = 1200;
    EXPECT_TRUE(IsDragPoint(window, 202, 100));
    EXPECT_FALSE(IsDragPoint(window, 200, 100));
    ForgetWindowLayer(&g_Layer);
    EXPECT_EQ(g_WindowRecords[0].mDragLayer, nullptr);
}

TEST_F(WindowLayersTest, ShapeKeepsThePixelsWithAlpha) {
    ASSERT_TRUE(ShapeWindowFromLayer(g_WindowRecords[0], &g_Layer));
    const video::HeadlessWindow& shown = video::g_HeadlessWindows[static_cast<size_t>(MainWindowId())];
    ASSERT_EQ(shown.mShapeWidth, kLayerWidth);
    EXPECT_EQ(shown.mShape, (std::vector<uint8_t>{1, 1, 0, 1, 1, 1, 1, 1}));
    ObjectNode other;
    EXPECT_FALSE(ShapeWindowFromLayer(g_WindowRecords[0], &other)) << "a node without pixels gives no shape";
    // A window that cannot take the shape is told as a failure, so WINDOW_SET yields.
    WindowRecord gone = g_WindowRecords[0];
    gone.mHwnd = 99;
    EXPECT_FALSE(ShapeWindowFromLayer(gone, &g_Layer));
}

}  // namespace
