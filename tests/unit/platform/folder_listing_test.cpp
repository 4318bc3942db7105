/*
 * Runs os::ListFolder on real entries in a TempFolder and checks the order, kind and link flag of
 * what it returns. The call gives 0 or an errno value and fills a vector the caller passes in,
 * replacing whatever that vector held.
 */
#include "platform/os/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "temp_folder.h"

namespace {

using platform_test::TempFolder;

TEST(ListFolder, NamesAndKindsSortedByName) {
    TempFolder folder;
    std::ofstream(folder / "b file") << "x";
    std::filesystem::create_directory(folder / "A folder");
    // The link targets are relative, so they resolve against the folder that holds the link, not
    // the current one.
    ASSERT_EQ(symlink("b file", (folder / "c to file").c_str()), 0);
    ASSERT_EQ(symlink("A folder", (folder / "d to folder").c_str()), 0);
    ASSERT_EQ(symlink("nothing", (folder / "e broken").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "f pipe").c_str(), 0600), 0);
    std::ofstream(folder / "\xe6\x96\x87.kpf") << "x";
    struct Expected {
        const char* mName;
        os::EntryKind mKind;
        bool mIsLink;
    };
    // The order is by byte value: the name starting with 0xE6 comes after the ASCII names, as
    // std::string compares bytes as unsigned. A link takes the kind of its target; a broken one
    // has none and is kOther.
    const Expected expected[] = {
        {"A folder", os::EntryKind::kFolder, false}, {"b file", os::EntryKind::kFile, false},
        {"c to file", os::EntryKind::kFile, true},   {"d to folder", os::EntryKind::kFolder, true},
        {"e broken", os::EntryKind::kOther, true},   {"f pipe", os::EntryKind::kOther, false},
        {"\xe6\x96\x87.kpf", os::EntryKind::kFile, false},
    };
    std::vector<os::FolderEntry> entries;
    ASSERT_EQ(os::ListFolder(folder.Path(), entries), 0);
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].mName, expected[i].mName) << i;
        EXPECT_EQ(entries[i].mKind, expected[i].mKind) << expected[i].mName;
        EXPECT_EQ(entries[i].mIsLink, expected[i].mIsLink) << expected[i].mName;
    }
}

TEST(ListFolder, WhatIsNoFolderGivesItsReasonAndNoEntries) {
    TempFolder folder;
    std::ofstream(folder / "file") << "x";
    struct Case {
        std::string mPath;
        int mError;
    };
    const Case cases[] = {{folder / "missing", ENOENT}, {folder / "file", ENOTDIR}, {"", ENOENT}};
    for (const Case& c : cases) {
        // The one stale element shows that a failing call empties the vector too.
        std::vector<os::FolderEntry> entries(1);
        EXPECT_EQ(os::ListFolder(c.mPath, entries), c.mError) << c.mPath;
        EXPECT_TRUE(entries.empty()) << c.mPath;
    }
    std::vector<os::FolderEntry> entries(1);
    EXPECT_EQ(os::ListFolder(folder.Path(), entries), 0);
    ASSERT_EQ(entries.size(), 1u) << "an earlier listing is not kept";
}

}  // namespace
