/*
 * Tests where os places the user's folders, how it finds the running program, makes directories
 * and completes relative paths, and how it reads environment variables. The folder tests run under
 * a fake home: the fixture sets HOME and the XDG variables, and a test overrides one with a
 * further ScopedEnv or writes a user-dirs.dirs file before it calls GetUserFolders. The current
 * folder belongs to the whole process, so the test that changes it also changes it back.
 */
#include "platform/os/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "platform/os/environment.h"
#include "platform/os/file_system.h"
#include "temp_folder.h"

namespace {

using platform_test::ScopedEnv;
using platform_test::TempFolder;

// A fake home with the XDG variables cleared, so the fallbacks and user-dirs.dirs decide.
struct UserFoldersTest : ::testing::Test {
    // Must stay the first member: the ones below use its path in their initialisers, and members
    // are built in declaration order. They are destroyed in reverse, so the folder goes last.
    TempFolder mHome;
    ScopedEnv mHomeEnv{"HOME", mHome.Path()};
    ScopedEnv mData{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv mConfig{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv mState{"XDG_STATE_HOME", std::nullopt};
    // Set rather than cleared, so that only the test of the fallback touches the folder under
    // /tmp.
    ScopedEnv mRuntime{"XDG_RUNTIME_DIR", mHome.Path()};

    void WriteUserDirs(const std::string& text) {
        std::filesystem::create_directories(mHome / ".config");
        // Opening the stream truncates the file, so a later call replaces the text of an earlier
        // one, which the loop over cases relies on.
        std::ofstream(mHome / ".config/user-dirs.dirs") << text;
    }
};

TEST_F(UserFoldersTest, FallbacksUnderHome) {
    os::UserFolders folders = os::GetUserFolders();
    EXPECT_EQ(folders.mDataHome, mHome / ".local/share");
    EXPECT_EQ(folders.mConfigHome, mHome / ".config");
    EXPECT_EQ(folders.mDocuments, mHome / "Documents");
    EXPECT_EQ(folders.mPictures, mHome / "Pictures");
    EXPECT_EQ(folders.mStateHome, mHome / ".local/state");
    EXPECT_EQ(folders.mRuntime, mHome.Path());
}

// The pictures folder (screenshots) is read from the same file as the documents folder.
TEST_F(UserFoldersTest, PicturesFromUserDirs) {
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    os::UserFolders folders = os::GetUserFolders();
    EXPECT_EQ(folders.mDocuments, mHome / "Docs");
    EXPECT_EQ(folders.mPictures, mHome / "Bilder");
}

TEST_F(UserFoldersTest, AbsoluteXdgVariablesWinRelativeOnesAreIgnored) {
    ScopedEnv data("XDG_DATA_HOME", "/srv/data");
    // A relative value is treated as if the variable were not set, so .config under the home is
    // used.
    ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
    ScopedEnv state("XDG_STATE_HOME", "/srv/state");
    os::UserFolders folders = os::GetUserFolders();
    EXPECT_EQ(folders.mDataHome, "/srv/data");
    EXPECT_EQ(folders.mStateHome, "/srv/state");
    EXPECT_EQ(folders.mConfigHome, mHome / ".config");
}

TEST_F(UserFoldersTest, DocumentsFromUserDirs) {
    struct Case {
        const char* mText;
        std::string mExpected;  // relative to the fake home unless absolute
    };
    // A trailing slash is dropped, leading blanks are allowed, \" stands for a quote and the last
    // of two assignments wins. A longer key, a comment, a relative path, $HOMEWORK, or a missing
    // quote gives no value, which leaves the fallback "Documents".
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "Dokumente"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"/data/docs/\"\n",
         "/data/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n", "My \"Docs\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\xe6\x96\x87\xe6\x9b\xb8\"\n", "\xe6\x96\x87\xe6\x9b\xb8"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "b"},
        {"XDG_DOCUMENTS_DIRX=\"/nope\"\n", "Documents"},
        {"#XDG_DOCUMENTS_DIR=\"/commented\"\n", "Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", "Documents"},
        {"XDG_DOCUMENTS_DIR=$HOME/unquoted\n", "Documents"},
    };
    for (const Case& c : cases) {
        WriteUserDirs(c.mText);
        // front() needs a non-empty string, so a case must not leave mExpected empty.
        std::string expected = c.mExpected.front() == '/' ? c.mExpected : mHome / c.mExpected;
        EXPECT_EQ(os::GetUserFolders().mDocuments, expected) << c.mText;
    }
}

TEST_F(UserFoldersTest, UserDirsAreReadFromTheConfigHome) {
    ScopedEnv config("XDG_CONFIG_HOME", mHome / "elsewhere");
    std::filesystem::create_directories(mHome / "elsewhere");
    // The default .config folder is not created here, so "Papers" can only come from the file
    // under XDG_CONFIG_HOME. $HOME in the text still means the fake home.
    std::ofstream(mHome / "elsewhere/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    EXPECT_EQ(os::GetUserFolders().mDocuments, mHome / "Papers");
}

TEST_F(UserFoldersTest, RuntimeFallbackIsAPrivateFolderUnderTmp) {
    ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
    // This is a real path outside the TempFolder, shared by all runs of the same user and left in
    // place afterwards. The user id in the name keeps users apart.
    std::string expected = "/tmp/kavori-" + std::to_string(getuid());
    EXPECT_EQ(os::GetUserFolders().mRuntime, expected);
    chmod(expected.c_str(), 0755);  // someone widened it: it is narrowed again
    EXPECT_EQ(os::GetUserFolders().mRuntime, expected);
    struct stat info{};
    // lstat does not follow links, so a symlink to a directory would fail the S_ISDIR check.
    ASSERT_EQ(lstat(expected.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
}

TEST(Paths, ExecutablePathIsThisProgram) {
    std::string path = os::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // Ties the test to the name of the built program; renaming that target means changing this
    // string.
    EXPECT_EQ(std::filesystem::path(path).filename(), "unit_platform");
    EXPECT_TRUE(os::IsRegularFile(path));
}

TEST(Paths, MakeDirectoriesAndKinds) {
    TempFolder folder;
    std::string nested = folder / "a/b/c";
    EXPECT_EQ(os::MakeDirectories(nested), 0);
    EXPECT_EQ(os::MakeDirectories(nested), 0);  // already there
    EXPECT_EQ(os::MakeDirectories(nested + "/"), 0);
    EXPECT_TRUE(os::IsDirectory(nested));
    EXPECT_FALSE(os::IsRegularFile(nested));
    std::ofstream(folder / "file") << "x";
    EXPECT_TRUE(os::IsRegularFile(folder / "file"));
    EXPECT_FALSE(os::IsDirectory(folder / "file"));
    // A regular file stands where a parent folder is needed, hence ENOTDIR.
    EXPECT_EQ(os::MakeDirectories(folder / "file/sub"), ENOTDIR);
    EXPECT_FALSE(os::IsDirectory(folder / "missing"));
}

// The answer is the error of the folder that could not be made, not that of a later look at
// the missing path (which says ENOENT whatever the reason was).
TEST(Paths, MakeDirectoriesAnswersTheFirstFailure) {
    TempFolder folder;
    const std::string locked = folder / "locked";
    ASSERT_EQ(os::MakeDirectories(locked), 0);
    chmod(locked.c_str(), 0555);
    // Once the child has become another user it needs search permission here to reach `locked` at
    // all.
    chmod(folder.Path().c_str(), 0755);
    // Giving up root cannot be undone, so it happens in a child and the rest of the tests keep
    // their rights.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The superuser may write anywhere; a user who may not is needed.
        if (getuid() == 0 && setuid(65534) != 0) _exit(2);
        // The exit status carries the verdict: 0 for EACCES, 1 for another result, 2 above when
        // the user could not be changed. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the parent.
        _exit(os::MakeDirectories(locked + "/save/slot") == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    chmod(locked.c_str(), 0755);
}

TEST(Paths, CurrentFolderAndAbsolutePaths) {
    TempFolder folder;
    const std::string start = os::CurrentFolder();
    ASSERT_FALSE(start.empty());
    ASSERT_TRUE(os::ChangeFolder(folder.Path()));
    const std::string here = os::CurrentFolder();
    // Compared as files, not as text, because the two paths can differ when a symlink lies on the
    // way.
    EXPECT_TRUE(os::IsSameFile(here, folder.Path())) << here;
    struct Case {
        std::string mPath;
        std::string mAbsolute;
    };
    // The current folder is only put in front: "./x/../y" keeps its dots, an absolute path is
    // unchanged and an empty one stays empty.
    const Case cases[] = {
        {"a.journal", here + "/a.journal"}, {"./x/../y", here + "/./x/../y"}, {"/srv/a", "/srv/a"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(os::AbsolutePath(c.mPath), c.mAbsolute) << c.mPath;
    EXPECT_FALSE(os::ChangeFolder(folder / "missing"));
    // The failed change must leave the process where it was.
    EXPECT_EQ(os::CurrentFolder(), here);
    ASSERT_TRUE(os::ChangeFolder(start));
}

TEST(Environment, SetEmptyAndUnsetVariables) {
    struct Case {
        std::optional<std::string> mValue;
    };
    // An empty value and an unset variable are different answers: the first reads back as "", the
    // second as nullopt.
    const Case cases[] = {{"plain"}, {""}, {"with = and spaces"}, {std::nullopt}};
    for (const Case& c : cases) {
        ScopedEnv env("KAVORI_TEST_VARIABLE", c.mValue);
        EXPECT_EQ(os::EnvironmentValue("KAVORI_TEST_VARIABLE"), c.mValue) << c.mValue.value_or("(unset)");
    }
}

}  // namespace
