/*
 * Runs the file functions on real files in a temporary folder that each test makes for itself:
 * bounded reads, reads and writes at a position, temporary names, file identity, and replacing a
 * file whole. Most calls return 0 or an errno value, and the tables name the exact error expected.
 * Results are mostly checked by another route, through standard streams, file status or a listing
 * of the folder. The listings matter most for replacements, which go through a temporary file
 * beside the destination and must leave none behind, whether they succeed or fail.
 */
#include "platform/os/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>

#include "platform/os/file_system.h"
#include "platform/os/folder_listing.h"
#include "platform/os/replacing_file.h"
#include "temp_folder.h"

namespace {

using platform_test::TempFolder;
using Bytes = std::vector<uint8_t>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The stream lives only for this statement, so the file is written and closed by the time Put
// returns.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that can't be opened reads as empty text, so this can't tell a missing file from an empty
// one.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    for (char c; in.get(c);) text += c;
    return text;
}

// Names come in the order ListFolder gives them, and the tests compare them with sorted lists, so
// they also rely on that order. A listing that fails shows up as no names.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<os::FolderEntry> entries;
    os::ListFolder(folder, entries);
    std::vector<std::string> names;
    for (const os::FolderEntry& entry : entries) names.push_back(entry.mName);
    return names;
}

TEST(ReadWholeFile, ReadsUpToTheBoundAndRefusesMore) {
    TempFolder folder;
    Put(folder / "ten", "0123456789");
    Put(folder / "empty", "");
    std::filesystem::create_directory(folder / "sub");
    struct Case {
        std::string mPath;
        uint64_t mBound;
        int mError;
    };
    // A named pipe without a writer is refused at once instead of waiting for one.
    mkfifo((folder / "pipe").c_str(), 0600);
    // The bound is inclusive: ten bytes pass with 10 and give EFBIG with 9, and an empty file
    // passes with 0. Devices and pipes are refused for what they are, since /dev/zero would never
    // end.
    const Case cases[] = {
        {folder / "ten", 10, 0},         {folder / "ten", 9, EFBIG},     {folder / "empty", 0, 0},
        {folder / "missing", 10, ENOENT}, {folder / "sub", 10, EISDIR}, {"/dev/null", 10, EINVAL},
        {"/dev/zero", 10, EINVAL},        {folder / "pipe", 10, EINVAL},
    };
    for (const Case& c : cases) {
        // Starts with leftover bytes to show that a success replaces them and a failure clears
        // them.
        Bytes out{1, 2, 3};
        EXPECT_EQ(os::ReadWholeFile(c.mPath, c.mBound, out), c.mError) << c.mPath << " " << c.mBound;
        // Contents runs only for rows that succeed; on the pipe it would wait for a writer, and on
        // /dev/zero it would never finish.
        EXPECT_EQ(out, c.mError == 0 ? BytesOf(Contents(c.mPath)) : Bytes()) << c.mPath;
    }
}

TEST(File, PositionedReadsAndWrites) {
    TempFolder folder;
    const std::string path = folder / "data";
    os::File file;
    ASSERT_EQ(file.Open(path, os::File::Access::kCreate), 0);
    EXPECT_EQ(file.Write(BytesOf("abc")), 0);
    EXPECT_EQ(file.Write(BytesOf("def")), 0);  // after the first
    // Opens again on the same object without a Close; kUpdate keeps the six bytes already there.
    ASSERT_EQ(file.Open(path, os::File::Access::kUpdate), 0);
    // Overwrites offsets 2 and 3 only, turning "abcdef" into "abXYef" with the size unchanged.
    EXPECT_EQ(file.WriteAt(2, BytesOf("XY")), 0);
    EXPECT_EQ(file.Status().mSize, 6);
    Bytes got(6);
    EXPECT_EQ(file.ReadAt(0, got), 0);
    EXPECT_EQ(got, BytesOf("abXYef"));
    Bytes past(3);
    // A read that can't fill the whole buffer is an error and not a short count: from offset 4
    // only "ef" is left.
    EXPECT_EQ(file.ReadAt(4, past), EIO) << "the file ends after two of the three bytes";
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.ReadAt(0, got), EBADF);

    os::File reader;
    ASSERT_EQ(reader.Open(path, os::File::Access::kRead), 0);
    EXPECT_NE(reader.WriteAt(0, BytesOf("z")), 0);
    EXPECT_EQ(Contents(path), "abXYef");
    EXPECT_EQ(reader.Open(folder / "missing", os::File::Access::kRead), ENOENT);
}

TEST(File, TemporaryFilesAndFoldersHaveNewNamesForUsAlone) {
    TempFolder folder;
    os::File first, second;
    std::string firstPath, secondPath, folderPath;
    ASSERT_EQ(first.OpenTemporary(folder / "note.", firstPath), 0);
    ASSERT_EQ(second.OpenTemporary(folder / "note.", secondPath), 0);
    ASSERT_EQ(os::MakeTemporaryFolder(folder / "work.", folderPath), 0);
    EXPECT_NE(firstPath, secondPath);
    EXPECT_EQ(firstPath.rfind(folder / "note.", 0), 0u) << firstPath;
    EXPECT_EQ(folderPath.rfind(folder / "work.", 0), 0u) << folderPath;
    EXPECT_TRUE(os::StatPath(firstPath).mIsFile);
    // The exact bits are compared, so access for the group or others would fail the test, as would
    // a missing owner bit.
    EXPECT_EQ(os::StatPath(firstPath).mMode, 0600u);
    EXPECT_TRUE(os::StatPath(folderPath).mIsDirectory);
    EXPECT_EQ(os::StatPath(folderPath).mMode, 0700u);
    std::string unused;
    EXPECT_EQ(first.OpenTemporary(folder / "missing/note.", unused), ENOENT);
    // A failed call must not hand back a name for a file that was never made.
    EXPECT_TRUE(unused.empty());
}

TEST(File, SameFileUnderTwoNames) {
    TempFolder folder;
    Put(folder / "a", "x");
    Put(folder / "copy", "x");
    ASSERT_EQ(link((folder / "a").c_str(), (folder / "hard").c_str()), 0);
    // The target "a" is relative, so it is looked up from the link's own folder and not from the
    // test's working directory.
    ASSERT_EQ(symlink("a", (folder / "soft").c_str()), 0);
    EXPECT_TRUE(os::IsSameFile(folder / "a", folder / "hard"));
    EXPECT_TRUE(os::IsSameFile(folder / "soft", folder / "a"));
    // Equal bytes don't make two files the same; what counts is being one file, reached by a hard
    // link or through a symbolic one.
    EXPECT_FALSE(os::IsSameFile(folder / "a", folder / "copy"));
    EXPECT_FALSE(os::IsSameFile(folder / "a", folder / "missing"));
}

TEST(ReplaceFile, ReplacesWholeWithTheGivenBits) {
    TempFolder folder;
    const std::string path = folder / "save";
    EXPECT_EQ(os::KeptMode(path), 0644u) << "a new file";
    EXPECT_EQ(os::ReplaceFile(path, BytesOf("first"), 0640), 0);
    EXPECT_EQ(os::KeptMode(path), 0640u);
    // KeptMode is evaluated before the replacement begins, so it reads the old file's 0640 and the
    // new file carries it on.
    EXPECT_EQ(os::ReplaceFile(path, BytesOf("second, longer"), os::KeptMode(path)), 0);
    EXPECT_EQ(Contents(path), "second, longer");
    EXPECT_EQ(os::StatPath(path).mMode, 0640u);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save"});
}

TEST(ReplaceFile, AFailureKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    const std::string path = folder / "save";
    std::filesystem::create_directory(folder / "taken");
    struct Case {
        const char* mWhat;
        std::string mPath;
        int mError;
    };
    const Case cases[] = {
        {"a folder that does not exist", folder / "missing/save", ENOENT},
        {"a folder in the destination's place", folder / "taken", EISDIR},
    };
    for (const Case& c : cases) {
        // Written anew for each row, so no row depends on what the one before left behind.
        Put(path, "old");
        EXPECT_EQ(os::ReplaceFile(c.mPath, BytesOf("new"), 0644), c.mError) << c.mWhat;
        EXPECT_EQ(Contents(path), "old") << c.mWhat;
        EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"save", "taken"})) << c.mWhat;
    }
    {
        // Leaving this block without a commit must remove the temporary file and leave the
        // destination alone; the checks after the block look at both.
        os::ReplacingFile abandoned;
        ASSERT_EQ(abandoned.Open(path), 0);
        EXPECT_EQ(abandoned.Output().Write(BytesOf("never committed")), 0);
        EXPECT_EQ(Names(folder.Path()).size(), 3u) << "the temporary file lies beside the destination";
    }
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"save", "taken"}));
}

// With files limited to a few bytes, the write fails like a full disk.
int WriteBeyondTheFileSizeLimit(const std::string& path) {
    // By default this signal ends the process at the limit; ignored, it lets the write fail with
    // EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // 64 bytes against a limit of 8: the start still fits, so the failure comes with a partly
    // written temporary file.
    rlimit limit{8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    return os::ReplaceFile(path, Bytes(64, 'n'), 0644);
}

TEST(ReplaceFile, AWriteThatFailsKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "save";
    Put(path, "old");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The limit holds for the whole process, and an ordinary user can't raise the hard limit
    // again, so it is set in a child. The child reports only through its exit code, 0 for the
    // expected error.
    if (child == 0) _exit(WriteBeyondTheFileSizeLimit(path) == EFBIG ? 0 : 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save"});
}

// Only the temporary files of replacements that were killed go: files of the names a
// ReplacingFile makes that have not changed for the given time. Anything else stays, whatever
// its name looks like.
TEST(ReplaceFile, StaleTemporariesOfKilledReplacementsAreRemoved) {
    TempFolder folder;
    // The pattern is a name, then ".tmp", then six letters or digits.
    const std::vector<std::string> stale = {"save01.sd.tmpAbC123", "x.tmp000000"};
    const std::vector<std::string> kept = {
        "save01.sd",           // the file itself
        "save02.sd.tmpXyZ789", // a replacement still being written
        "notes.tmpAB12",       // not six characters
        "a.sd.tmpab-cde",      // not letters and digits
        ".tmpABCDEF",          // no name before the mark
        "a.sd.TMPABCDEF",      // another mark
        "dir.sd.tmpABCDEF",    // a folder
        "link.sd.tmpABCDEF",   // a link to a stale file
    };
    // Ten minutes is well past the one minute allowed below, so slow runs don't change which files
    // count as stale.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    for (const std::string& name : stale) {
        Put(folder / name, "half a save");
        std::filesystem::last_write_time(folder / name, old);
    }
    for (const std::string& name : kept) {
        if (name.starts_with("dir")) std::filesystem::create_directory(folder / name);
        else if (name.starts_with("link")) std::filesystem::create_symlink(folder / "save01.sd", folder / name);
        else Put(folder / name, "x");
        // Nearly all the kept entries are aged too, so that they survive for their name or type
        // and not for being new. save02 stays fresh because its age is what saves it. The link is
        // left out because setting its time would follow it and change save01.sd instead.
        if (!name.starts_with("save02") && !name.starts_with("link")) std::filesystem::last_write_time(folder / name, old);
    }
    // The age is in nanoseconds, 60 seconds here; starting from int64_t keeps the product,
    // 60,000,000,000, from overflowing an int.
    EXPECT_EQ(os::RemoveStaleTemporaries(folder.Path(), int64_t{60} * 1000 * 1000 * 1000), 2);
    std::vector<std::string> left = Names(folder.Path());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    std::string made;
    os::ReplacingFile file;
    ASSERT_EQ(file.Open(folder / "new.sd"), 0);
    // Nothing has been committed, so new.sd itself doesn't exist yet and the one name that starts
    // like it is the temporary file.
    for (const std::string& name : Names(folder.Path()))
        if (name.starts_with("new.sd")) made = name;
    EXPECT_TRUE(os::IsReplacementTemporary(made)) << made << ": the names it removes are the names it makes";
}

}  // namespace
