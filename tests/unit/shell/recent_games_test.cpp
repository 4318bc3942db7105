/*
 * Writes and reads the list of recently played games in a temporary folder. RememberRecentGame
 * puts a folder and its title at the front of the file, and LoadRecentGames returns the entries
 * that are still usable, newest first. Nothing is cached in the fixture: Folders loads the file
 * again at each call.
 */
#include "shell/recent_games.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class RecentGamesTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kavori-recent-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        // Neither "state" nor "kavori" exists yet, so the first game remembered has to create
        // both.
        mFile = mFolder + "/state/kavori/recent-games";
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }
    // A folder that holds game data (a pack archive).
    std::string Game(const std::string& name) {
        std::string folder = mFolder + "/" + name;
        std::filesystem::create_directories(folder);
        // The temporary stream is closed at the end of this statement, so the archive is on disk
        // before the folder is returned.
        std::ofstream(folder + "/data.kpf") << "KPF";
        return folder;
    }
    std::vector<std::string> Folders() {
        std::vector<std::string> folders;
        for (const RecentGame& game : LoadRecentGames(mFile)) folders.push_back(game.mFolder);
        return folders;
    }
    std::string mFolder, mFile;
};

TEST_F(RecentGamesTest, NewestFirstOnceEachWithinTheLimit) {
    EXPECT_TRUE(LoadRecentGames(mFile).empty());  // no file yet
    std::string a = Game("a"), b = Game("b");
    ASSERT_TRUE(RememberRecentGame(mFile, {a, "Game A"}));  // makes the folders
    ASSERT_TRUE(RememberRecentGame(mFile, {b, "星屑の帰り道"}));
    // Remembering a second time moves it back to the front instead of listing it twice: b, a
    // becomes a, b.
    ASSERT_TRUE(RememberRecentGame(mFile, {a, "Game A"}));
    EXPECT_EQ(Folders(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(LoadRecentGames(mFile)[1].mTitle, "星屑の帰り道");
    // Twelve more folders after a and b make 14 different ones, enough to push the oldest out;
    // g11, the last, must lead.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(RememberRecentGame(mFile, {Game("g" + std::to_string(i)), ""}));
    std::vector<std::string> folders = Folders();
    ASSERT_EQ(folders.size(), kRecentGameLimit);
    EXPECT_EQ(folders.front(), mFolder + "/g11");
}

TEST_F(RecentGamesTest, OnlyFoldersThatStillHoldAGameAreOffered) {
    std::string kept = Game("kept"), gone = Game("gone");
    ASSERT_TRUE(RememberRecentGame(mFile, {kept, "kept"}));
    ASSERT_TRUE(RememberRecentGame(mFile, {gone, "gone"}));
    // Removed after the last write, so it is the loading that has to leave the folder out.
    std::filesystem::remove_all(gone);
    EXPECT_EQ(Folders(), (std::vector<std::string>{kept}));
}

TEST_F(RecentGamesTest, WhatALineCannotHoldIsRefusedAndDamagedLinesSkipped) {
    std::string a = Game("a");
    // A line is folder, tab, title, so a line break in the title or a tab in the folder would be
    // read back as something else.
    EXPECT_FALSE(RememberRecentGame(mFile, {a, "two\nlines"}));
    EXPECT_FALSE(RememberRecentGame(mFile, {a + "\tx", "t"}));
    EXPECT_FALSE(RememberRecentGame(mFile, {"relative/folder", "t"}));
    // The refused calls above need not have made these folders, and ofstream does not create them.
    std::filesystem::create_directories(mFolder + "/state/kavori");
    // A relative path, an empty line, a with a title, and a without one: the first mention of a
    // wins and keeps "A".
    std::ofstream(mFile) << "not a path\n\n" << a << "\tA\n" << a << "\n";
    std::vector<RecentGame> games = LoadRecentGames(mFile);  // a folder given twice counts once
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].mTitle, "A");
}

}  // namespace
