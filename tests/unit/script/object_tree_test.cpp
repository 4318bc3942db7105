#include "script/object_tree.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "core/error_report.h"
#include "kbn_fixture.h"
#include "script/object_path.h"
#include "script/object_roots.h"
#include "script/state.h"

namespace {

class ObjectTreeTest : public ScriptFixture {};

TEST_F(ObjectTreeTest, PathResolution) {
    // The result is the default path joined with the name, unless a leading colon drops the
    // default. A ".." removes one component, even an empty one ("a//../b" gives "a/b"), and does
    // nothing at the top. As the last component it is kept as text. A trailing slash gives return
    // value 1 for a folder.
    struct Case {
        std::string mName, mDefault, mResult;
        int mFolder;
    } cases[] = {
        {"bg", "W0", "W0/bg", 0},        {":bg", "W0", "bg", 0},          {":/bg", "W0", "bg", 0},
        {"../bg", "W0", "bg", 0},        {"a/./b", "W0", "W0/a/b", 0},     {"a/", "W0", "W0/a", 1},
        {"X", "", "X", 0},               {"/x", "W0", "W0/x", 0},          {"a//b", "W0", "W0/a//b", 0},
        {"a//../b", "", "a/b", 0},       {".hidden/x", "W0", "W0/.hidden/x", 0},
        {"a b", "W0", "W0/a b", 0},      {"a/..", "", "a/..", 0},          {"../../x", "", "x", 0},
        {":", "W0", "", 0},
    };
    for (const Case& c : cases) {
        std::string result;
        EXPECT_EQ(ResolvePath(result, c.mName, c.mDefault, false), c.mFolder) << c.mName;
        EXPECT_EQ(result, c.mResult) << c.mName;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ObjectTreeTest, SpacesAndLongPathsAreRefused) {
    std::string result;
    EXPECT_EQ(ResolvePath(result, "a b/c", "W0", false), -1);
    EXPECT_EQ(ResolvePath(result, "a b/c", "W0", true), 0);
    EXPECT_EQ(result, "W0/a b/c");
    EXPECT_EQ(ResolvePath(result, std::string(253, 'n'), "W0", false), -1);
    EXPECT_EQ(ResolvePath(result, std::string(252, 'n'), "W0", false), 0);
    EXPECT_EQ(ResolvePath(result, "x/" + std::string(300, 'n'), "", false), -1);
    // A long path is told by its length, not by the text about spaces.
    ASSERT_EQ(ReportedErrors().size(), 3u);
    EXPECT_NE(ReportedErrors()[2].mText.find(" 255 "), std::string::npos);
    EXPECT_NE(ReportedErrors()[2].mText.find(Utf8ToCp932("名前が長すぎます")), std::string::npos);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{100242, 100245, 100245}));
}

TEST_F(ObjectTreeTest, ChildrenStayInKeyOrderEqualKeysAfter) {
    ObjectNode* root = CreateRootNode();
    ObjectNode* a = CreateNode(root, "a", 5, kNodeObject);
    ObjectNode* b = CreateNode(root, "b", 1, kNodeObject);
    ObjectNode* c = CreateNode(root, "c", 5, kNodeObject);
    ObjectNode* d = CreateNode(root, "d", 3, kNodeObject);
    std::vector<ObjectNode*> order;
    for (ObjectNode* n = root->mFirstChild; n != nullptr; n = n->mNext) order.push_back(n);
    EXPECT_EQ(order, (std::vector<ObjectNode*>{b, d, a, c}));
    EXPECT_EQ(root->mChildCount, 4);
    // Positions count from 1, so with four children 4 is the last and 5 gives null.
    EXPECT_EQ(NthChild(root, 1), b);
    EXPECT_EQ(NthChild(root, 4), c);
    EXPECT_EQ(NthChild(root, 5), nullptr);
    EXPECT_EQ(root->mLastChild, c);
    // Changing the key moves the node: the order goes from b1 d3 a5 c5 to d3 a5 c5 b9.
    ChangeKey(b, 9);
    EXPECT_EQ(root->mLastChild, b);
    EXPECT_EQ(root->mFirstChild, d);
    UnlinkNode(a);
    EXPECT_EQ(root->mChildCount, 3);
    EXPECT_EQ(d->mNext, c);
    EXPECT_EQ(c->mPrev, d);
}

TEST_F(ObjectTreeTest, KindsCoexistAndLookupsFollowThePath) {
    ObjectNode* root = CreateRootNode();
    ObjectNode* folder = CreateNode(root, "f", 1, kNodeFolder);
    ObjectNode* object1 = CreateNode(root, "f", 0, kNodeObject);
    CreateNode(root, "f", 2, kNodeObject);
    ObjectNode* inner = CreateNode(folder, "x", 0, kNodeObject);
    EXPECT_EQ(FindNode(root, "f", kFindObject), object1);
    EXPECT_EQ(FindNode(root, "f", kFindFolder), folder);
    // With either kind allowed, the object with key 0 is found ahead of the folder with key 1,
    // while FindChild below still picks the folder.
    EXPECT_EQ(FindNode(root, "f", kFindEither), object1);
    EXPECT_EQ(FindChild(root, "f"), folder);
    EXPECT_EQ(FindNode(root, "f/x", kFindObject), inner);
    EXPECT_EQ(FindParent("f/x", root), folder);
    // A missing last component is a quiet miss; a missing folder on the way, as in "g/x", is
    // reported.
    EXPECT_EQ(FindNode(root, "f/y", kFindObject), nullptr);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(FindNode(root, "g/x", kFindObject), nullptr);
    EXPECT_EQ(Reports(), std::vector<int32_t>{100230});
}

TEST_F(ObjectTreeTest, RootsAndDiscardedNodes) {
    CreateObjectRoots();
    EXPECT_NE(FindNode(g_LayerRoot, "W0", kFindFolder), nullptr);
    EXPECT_NE(FindNode(g_SoundRoot, "S0", kFindFolder), nullptr);
    EXPECT_NE(FindNode(g_MenuRoot, "M0", kFindFolder), nullptr);
    ObjectNode* system = FindNode(g_ThreadRoot, "SYSTEM", kFindObject);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->mKey, 100);
    EXPECT_EQ(g_ThreadRoot->mFirstChild->mName, "");
    EXPECT_EQ(g_ThreadRoot->mLastChild, system);
    EXPECT_EQ(g_LayerPath, "W0");
    EXPECT_EQ(g_ThreadPath, "");
    size_t before = g_NodePool.size();
    ObjectNode* group = CreateNode(g_ThreadRoot, "G", 1, kNodeFolder);
    CreateNode(group, "T", 1, kNodeObject);
    DiscardNode(group);
    // Both the group and its child T are still in the pool here, although the group can no longer
    // be found by name.
    EXPECT_EQ(g_NodePool.size(), before + 2);
    EXPECT_EQ(FindChild(g_ThreadRoot, "G"), nullptr);
    FreeDiscardedNodes();
    EXPECT_EQ(g_NodePool.size(), before);
    // Freeing may move the remaining nodes, so each one's stored index must still match its slot.
    for (size_t i = 0; i < g_NodePool.size(); ++i) EXPECT_EQ(g_NodePool[i]->mPoolIndex, i);
}

}  // namespace
