/*
 * Checks the folder walk that gathers pack archives: what it hands to the callback, what it holds
 * back as an update, and where depth and queue limits stop it. Each test builds a folder tree and
 * runs Search, which lists the callback's paths while updates land in their slots.
 */
#include "resource/pack_search.h"

#include <filesystem>

#include "resource_fixture.h"

namespace {

using PackSearchTest = ResourceTest;

// The callback always returns 0, so a -1 comes from the walk itself.
int Search(int depth, std::vector<std::string>& found, UpdateArchives& updates) {
    return SearchPackArchives(depth, [&found](const FoundPackArchive& a) {
        found.push_back(a.mPath);
        return 0;
    }, updates);
}

// Slot n - 1 holds update n, for 1 to 9; update0 and update10 count as ordinary archives. When two
// files claim one number, the one in pac replaces that of the game folder.
TEST_F(PackSearchTest, UpdateArchivesWaitInTheSlotOfTheirNumber) {
    for (const char* name : {"update1.kpf", "pac/UPDATE1.kpf", "Update9.KPF", "update10.kpf", "update0.kpf", "a.kpf"})
        WriteFile(name, Bytes("x"));
    UpdateArchives updates;
    std::vector<std::string> found;
    ASSERT_EQ(Search(kPackSearchDepth, found, updates), 0);
    EXPECT_EQ(found, (std::vector<std::string>{".\\a.kpf", ".\\update0.kpf", ".\\update10.kpf"}));
    ASSERT_TRUE(updates[0] && updates[8]);
    EXPECT_EQ(updates[0]->mPath, ".\\pac\\update1.kpf");
    EXPECT_EQ(updates[8]->mPath, ".\\update9.kpf");
    for (size_t i = 1; i < 8; ++i) EXPECT_FALSE(updates[i]);
}

// With a deeper search than the engine's, the limits of the folder queue show. The game folder
// is at depth 1.
TEST_F(PackSearchTest, FoldersThirtyTwoDeepStop) {
    std::string path = "pac";
    // The first pac is at depth 2 and the loop adds 29 more, so the deepest is at 31, which still
    // passes.
    for (int depth = 3; depth < 32; ++depth) path += "/pac";
    std::filesystem::create_directories(mFolder / path);
    std::vector<std::string> found;
    UpdateArchives updates;
    EXPECT_EQ(Search(100, found, updates), 0);
    std::filesystem::create_directories(mFolder / path / "pac");
    EXPECT_EQ(Search(100, found, updates), -1);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104111});
}

TEST_F(PackSearchTest, MoreThanAThousandQueuedFoldersStop) {
    // Every case spelling of "pac" is a folder of its own: 8 per level.
    const char* spellings[] = {"pac", "paC", "pAc", "pAC", "Pac", "PaC", "PAc", "PAC"};
    std::vector<std::string> level = {""};
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<std::string> next;
        for (const std::string& parent : level)
            for (const char* s : spellings) next.push_back(parent + s + "/");
        level = next;
    }
    // 1 + 8 + 64 + 512 folders, then 416 more below the first 52 of the last level.
    for (const std::string& folder : level) std::filesystem::create_directories(mFolder / folder);
    std::vector<std::string> found;
    UpdateArchives updates;
    // 585 folders pass; the 416 added below make 1001.
    EXPECT_EQ(Search(100, found, updates), 0);
    for (size_t i = 0; i < 52; ++i)
        for (const char* s : spellings) std::filesystem::create_directories(mFolder / (level[i] + s));
    EXPECT_EQ(Search(100, found, updates), -1);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104110});
}

}  // namespace
