// LAYER_DELETE: a layer, a whole group, shared records, and the references that windows and
// the message text hold.

#include <gtest/gtest.h>

#include "graphics/layers/layer_marks.h"
#include "layer_fixture.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "text/state.h"
#include "window/state.h"

namespace {

class LayerDeleteTest : public LayerFixture {};

// Deleting g/ takes the nested group h with its child x as well as y. The second deletion names a
// layer that was never made and must pass without a report.
TEST_F(LayerDeleteTest, GroupGoesWithEverythingInside) {
    ASSERT_EQ(Game("LAYER_SET PATH=\"g/\", KEY=1, WIDTH=8, HEIGHT=8\n"
                   "LAYER_SET PATH=\"g/h/\", KEY=1, WIDTH=4, HEIGHT=4\n"
                   "LAYER_SET PATH=\"g/h/x\", INDEX=1, FILE=\"\"\n"
                   "LAYER_SET PATH=\"g/y\", INDEX=2, FILE=\"\"\n"
                   "LAYER_SET PATH=\"keep\", INDEX=3, FILE=\"\"\n"
                   "LAYER_DELETE PATH=\"g/\"\n"
                   "LAYER_DELETE PATH=\"never\", INDEX=4"),
              std::vector<int32_t>{});
    EXPECT_EQ(NodeAt("W0/g", true), nullptr);
    EXPECT_NE(NodeAt("W0/keep.3"), nullptr);
    // The parent's count has to follow the deletion; of its two children only keep.3 is left.
    EXPECT_EQ(NodeAt("W0", true)->mChildCount, 1);
}

// Without the slash, g names a layer and not the group. No such layer exists, so the command does
// nothing and raises no report.
TEST_F(LayerDeleteTest, PlainPathDoesNotDeleteAGroupOfThatName) {
    ASSERT_EQ(Game("LAYER_SET PATH=\"g/\", KEY=1, WIDTH=8, HEIGHT=8\nLAYER_DELETE PATH=\"g\""), std::vector<int32_t>{});
    EXPECT_NE(NodeAt("W0/g", true), nullptr);
}

// SHARE makes b.2 use the record of a.1 instead of a copy. Deleting a.1 must therefore give back
// one share and leave the record, its pixels and the position set through b.2 in place.
TEST_F(LayerDeleteTest, SharedRecordStaysWithTheOtherNode) {
    auto image = [this] { AddImage("a.bmp", 4, 2, [](int32_t x, int32_t) { return Bgra(static_cast<uint8_t>(x), 9, 9, 255); }); };
    ASSERT_EQ(Game("LAYER_SET PATH=\"a\", INDEX=1, FILE=\"a.bmp\"\n"
                   "LAYER_SET PATH=\"b\", INDEX=2, SHARE=\"a.1\"\n"
                   "LAYER_SET PATH=\"b\", INDEX=2, X=30\n"
                   "WAIT PASSES=1\n"
                   "LAYER_DELETE PATH=\"a\", INDEX=1\n"
                   "WAIT PASSES=1",
                   image),
              std::vector<int32_t>{});
    EXPECT_EQ(NodeAt("W0/a.1"), nullptr);
    const Layer* shared = LayerAt("W0/b.2");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->mSharedCount, 1) << "the deleted node's share is given back";
    EXPECT_EQ(shared->mX, 30) << "the nodes shared one record, position included";
    EXPECT_EQ(PixelOf(*shared, 3, 1), Bgra(3, 9, 9, 255));
}

// LoadBody and Frames replace Game here, because the references have to be set by hand while the
// script is still waiting and the layers still exist.
TEST_F(LayerDeleteTest, WindowsAndTheMessageForgetADeletedLayer) {
    ASSERT_TRUE(LoadBody({}, "LAYER_SET PATH=\"g/\", KEY=1, WIDTH=8, HEIGHT=8\n"
                             "LAYER_SET PATH=\"g/m\", INDEX=1, FILE=\"\"\n"
                             "WAIT PASSES=2\n"
                             "LAYER_DELETE PATH=\"g/\"\nEND_PROGRAM"));
    // One frame creates the layers and stops inside the wait, ahead of the deletion.
    Frames(1);
    ObjectNode* group = NodeAt("W0/g", true);
    ObjectNode* inner = NodeAt("W0/g/m.1");
    ASSERT_NE(inner, nullptr);
    // One reference is to the deleted group itself and two are to a layer inside it, so clearing
    // must reach the descendants too. A pointer left behind would refer to a node that is gone.
    g_WindowRecords[1].mScreenLayer = group;
    g_WindowRecords[0].mDragLayer = inner;
    g_MessageText.mLayer = inner;
    Frames();
    EXPECT_EQ(g_WindowRecords[1].mScreenLayer, nullptr);
    EXPECT_EQ(g_WindowRecords[0].mDragLayer, nullptr);
    EXPECT_EQ(g_MessageText.mLayer, nullptr);
}

// The rectangle is read from the parent, since the deleted layer can no longer tell where it
// stood.
TEST_F(LayerDeleteTest, DeletionMarksTheAreaInTheParent) {
    ASSERT_TRUE(LoadBody({}, "LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X=40, Y=30\n"
                             "WAIT PASSES=2\n"
                             "LAYER_DELETE PATH=\"a\", INDEX=1\nEND_PROGRAM"));
    Frames(1);
    // Creating the layer has already marked the same place. Composing and resetting here uses up
    // those marks, so what is found after the last frames comes from the deletion.
    ComposeScreen();
    ResetPresentRects(g_LayerRoot);
    Frames();
    const Layer& screen = *LayerAt("W0", true);
    EXPECT_EQ(screen.mChanged, 1);
    EXPECT_EQ(screen.mDirtyRect.mLeft, 40);
    EXPECT_EQ(screen.mDirtyRect.mBottom, 30);
}

}  // namespace
