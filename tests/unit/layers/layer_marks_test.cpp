// Dirty marks: the rectangle through which a change passes at each level, marks outside the
// parent, whole-layer marks of groups, pending state, and which commands mark at all.

#include <gtest/gtest.h>

#include "graphics/layers/layer_marks.h"
#include "layer_fixture.h"
#include "script/state.h"

namespace {

// The tests share one pattern: build layers through a script, settle, trigger a single change,
// then read the dirty fields of the parents. Settling after the setup matters because creating
// layers marks too, and the counts checked later would otherwise include those marks.
class LayerMarksTest : public LayerFixture {
protected:
    // The game's layers composed and the marks of that presentation cleared.
    void Settle() {
        ComposeScreen();
        ResetPresentRects(g_LayerRoot);
    }
    // Right and bottom are inclusive, so a 32 pixel wide layer at 100 ends at 131, and a single
    // pixel has equal edges.
    static void ExpectRect(const LayerRect& r, int64_t left, int64_t top, int64_t right, int64_t bottom) {
        EXPECT_EQ(r.mLeft, left);
        EXPECT_EQ(r.mTop, top);
        EXPECT_EQ(r.mRight, right);
        EXPECT_EQ(r.mBottom, bottom);
    }
};

TEST_F(LayerMarksTest, EachLevelMarksTheRectangleOfTheChildItPassesThrough) {
    ASSERT_EQ(Game("LAYER_SET PATH=\"g/\", KEY=2, WIDTH=32, HEIGHT=16, X=100, Y=50\n"
                   "LAYER_SET PATH=\"g/s\", INDEX=1, FILE=\"\", X=4, Y=2\n"
                   "LAYER_SET PATH=\"far\", INDEX=3, FILE=\"\", X=700"),
              std::vector<int32_t>{});
    Settle();
    Layer& screen = *LayerAt("W0", true);
    Layer& group = *LayerAt("W0/g", true);
    MarkAreaInParent(NodeAt("W0/g/s.1"));
    EXPECT_EQ(group.mDirtyCount, 1);
    // The group records the child in its own coordinates, one pixel at (4, 2). The screen records
    // the group instead of the child: 100 + 32 - 1 = 131 and 50 + 16 - 1 = 65.
    ExpectRect(group.mDirtyRect, 4, 2, 4, 2);
    ExpectRect(screen.mDirtyRect, 100, 50, 131, 65);
    // The member is written directly, so no command marks the move. The second mark sees only the
    // new position, and the old one survives because the rectangle grows from 4..4 to 4..20.
    LayerAt("W0/g/s.1")->mX = 20;
    MarkAreaInParent(NodeAt("W0/g/s.1"));
    // Later marks widen to the union.
    ExpectRect(group.mDirtyRect, 4, 2, 20, 2);

    ResetPresentRects(g_LayerRoot);
    MarkAreaInParent(NodeAt("W0/far.3"));
    EXPECT_EQ(screen.mChanged, 0) << "a layer outside its parent leaves the parent alone";
    EXPECT_EQ(screen.mDirtyCount, 0);
}

TEST_F(LayerMarksTest, GroupMarkCoversItsWholeBufferWhereverItLies) {
    ASSERT_EQ(Game("LAYER_SET PATH=\"g/\", KEY=2, WIDTH=32, HEIGHT=16, X=-10, Y=-4"), std::vector<int32_t>{});
    Settle();
    Layer& group = *LayerAt("W0/g", true);
    // The rectangle is in the group's own coordinates, so the negative position does not clip it:
    // 32 x 16 gives 0..31 and 0..15.
    MarkLayerDirty(NodeAt("W0/g", true));
    EXPECT_EQ(group.mDirty, 1);
    ExpectRect(group.mDirtyRect, 0, 0, 31, 15);
    EXPECT_EQ(LayerAt("W0", true)->mDirty, 1) << "and every group above it";
}

TEST_F(LayerMarksTest, PendingStateMarksOnlyWhatChanges) {
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X=5, Y=6"), std::vector<int32_t>{});
    Settle();
    Layer& layer = *LayerAt("W0/a.1");
    Layer& screen = *LayerAt("W0", true);
    // Both values match what the layer already holds. The flag is still consumed, which is checked
    // separately from the missing mark.
    layer.mPendingAlpha = 256;
    layer.mPendingAlphaSet = 1;
    layer.mPendingVisible = 1;
    layer.mPendingVisibleSet = 1;
    ApplyPendingState(g_LayerRoot);
    EXPECT_EQ(screen.mChanged, 0) << "values equal to the current ones mark nothing";
    EXPECT_EQ(layer.mPendingAlphaSet, 0);
    layer.mPendingAlpha = 90;
    layer.mPendingAlphaSet = 1;
    ApplyPendingState(g_LayerRoot);
    EXPECT_EQ(layer.mAlpha, 90);
    EXPECT_EQ(screen.mChanged, 1);
    ExpectRect(screen.mDirtyRect, 5, 6, 5, 6);
    // Only the value is written here. The previous pass cleared the flag, so 10 is not taken over.
    layer.mPendingAlpha = 10;
    ApplyPendingState(g_LayerRoot);
    EXPECT_EQ(layer.mAlpha, 90) << "a cleared pending flag leaves the value";
}

TEST_F(LayerMarksTest, OnlyChangesMark) {
    ASSERT_TRUE(LoadBody({}, "LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X=5\n"
                             "WAIT PASSES=2\n"
                             "LAYER_SET PATH=\"a\", INDEX=1, X=5, USER_A=3, USER_B=4, BLEND=0\n"
                             "WAIT PASSES=2\n"
                             "LAYER_SET PATH=\"a\", INDEX=1, BLEND=2\nEND_PROGRAM"));
    Frames(1);
    Settle();
    Frames(2);
    EXPECT_EQ(LayerAt("W0", true)->mChanged, 0) << "unchanged values and user values mark nothing";
    // This shows that the second command has run, so the zero above is not just a script that is
    // still waiting.
    EXPECT_EQ(LayerAt("W0/a.1")->mUserB, 4);
    Frames();
    EXPECT_EQ(LayerAt("W0", true)->mChanged, 1);
}

}  // namespace
