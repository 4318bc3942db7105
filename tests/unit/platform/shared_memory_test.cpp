/*
 * Checks os::SharedMemory against the plain POSIX calls: Create makes a zeroed block under a name,
 * Open maps an existing one, and Load32 and Store32 reach the words in it. Inspect looks at a
 * block from outside, and MakeForeignBlock plants one the class did not make. Releasing the
 * creator removes the name, releasing an opener does not. Names outlive the process, so the
 * fixture records the ones it hands out and unlinks them in TearDown.
 */
#include "platform/os/shared_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

// A name no other test (or run) uses at the same time.
std::string UniqueName(const char* what) { return "/kv-test-" + std::to_string(getpid()) + "-" + what; }

// The block as the file system sees it: nothing when the name does not exist.
struct BlockInfo {
    bool mExists = false;
    mode_t mMode = 0;
    uid_t mOwner = 0;
    off_t mSize = 0;
};
BlockInfo Inspect(const std::string& name) {
    BlockInfo info;
    int fd = shm_open(name.c_str(), O_RDONLY, 0);
    // Any failure to open counts as "does not exist", whatever errno says.
    if (fd < 0) return info;
    struct stat st {};
    // The values are matched to the fields by position, so the order of BlockInfo's fields
    // matters. The mask drops the file type and keeps all the mode bits.
    if (fstat(fd, &st) == 0) info = {true, st.st_mode & 07777, st.st_uid, st.st_size};
    close(fd);
    return info;
}

// A block made behind the class's back, as another run or another program leaves one.
void MakeForeignBlock(const std::string& name, off_t size, mode_t mode) {
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, size), 0);
    // The mode given to shm_open is cut by the umask, while fchmod sets it exactly.
    ASSERT_EQ(fchmod(fd, mode), 0);
    const char junk[] = "left behind";
    // The text takes 12 bytes with its end mark; writing it to a smaller block would change the
    // size asked for.
    if (size >= static_cast<off_t>(sizeof junk)) {
        ASSERT_EQ(pwrite(fd, junk, sizeof junk, 0), static_cast<ssize_t>(sizeof junk));
    }
    close(fd);
}

class SharedMemoryTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Unlinking a name that is already gone just fails, and the result is ignored.
        for (const std::string& name : mNames) shm_unlink(name.c_str());
    }
    // Returns a copy, so the caller's string stays valid when mNames grows and moves its elements.
    std::string Name(const char* what) { return mNames.emplace_back(UniqueName(what)); }
    std::vector<std::string> mNames;
};

TEST_F(SharedMemoryTest, CreatedBlockIsZeroedOwnerOnlyAndGoneAfterRelease) {
    const std::string name = Name("create");
    // Even a permissive umask gives exactly owner-only.
    const mode_t oldMask = umask(0);
    auto block = os::SharedMemory::Create(name, 512);
    // The umask belongs to the whole process, so it is put back before an ASSERT can leave the
    // test.
    umask(oldMask);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Size(), 512u);
    EXPECT_TRUE(std::all_of(block->Bytes().begin(), block->Bytes().end(), [](uint8_t b) { return b == 0; }));
    const BlockInfo info = Inspect(name);
    ASSERT_TRUE(info.mExists);
    EXPECT_EQ(info.mMode, 0600u);
    EXPECT_EQ(info.mOwner, geteuid());
    EXPECT_EQ(info.mSize, 512);
    block.reset();
    EXPECT_FALSE(Inspect(name).mExists);
}

TEST_F(SharedMemoryTest, OpenerSharesTheBytesAndLeavesTheName) {
    const std::string name = Name("share");
    auto created = os::SharedMemory::Create(name, 64);
    ASSERT_TRUE(created);
    auto opened = os::SharedMemory::Open(name);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Size(), 64u);
    // The offset counts bytes: the word fills bytes 4 to 7, with the lowest part, 0x04, at index
    // 4.
    opened->Store32(4, 0x01020304);
    EXPECT_EQ(created->Load32(4), 0x01020304);
    // The flags are little-endian in the block, as the exchange defines them.
    EXPECT_EQ(created->Bytes()[4], 0x04);
    EXPECT_EQ(created->Bytes()[7], 0x01);
    opened.reset();
    EXPECT_TRUE(Inspect(name).mExists);
    created->RemoveName();
    EXPECT_FALSE(Inspect(name).mExists);
    // The mapping outlives its name.
    EXPECT_EQ(created->Load32(4), 0x01020304);
}

TEST_F(SharedMemoryTest, WordsOutsideTheBlockAreNeitherReadNorWritten) {
    const std::string name = Name("bounds");
    auto block = os::SharedMemory::Create(name, 16);
    ASSERT_TRUE(block);
    // In a block of 16 bytes, offset 16 starts past the end and 13 would reach byte 16. Offset 2
    // would fit but is not a multiple of four, and is refused as well.
    block->Store32(16, 7);
    block->Store32(13, 7);
    block->Store32(2, 7);
    EXPECT_TRUE(std::all_of(block->Bytes().begin(), block->Bytes().end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(block->Load32(16), 0);
    // Adding 4 to this offset wraps round to 2, so comparing that sum with the size would wrongly
    // let it through.
    EXPECT_EQ(block->Load32(SIZE_MAX - 1), 0);
}

TEST_F(SharedMemoryTest, StaleBlockOfThisUserIsReplaced) {
    const std::string name = Name("stale");
    // Size, mode and content all differ from what Create gives, so the checks below tell a
    // replaced block from a reused one.
    MakeForeignBlock(name, 4096, 0644);
    auto block = os::SharedMemory::Create(name, 512);
    ASSERT_TRUE(block);
    const BlockInfo info = Inspect(name);
    EXPECT_EQ(info.mSize, 512);
    EXPECT_EQ(info.mMode, 0600u);
    EXPECT_EQ(block->Bytes()[0], 0);
}

TEST_F(SharedMemoryTest, AnotherUsersBlockIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a block to another user";
    const std::string name = Name("foreign");
    MakeForeignBlock(name, 4096, 0600);
    int fd = shm_open(name.c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    close(fd);
    // The test runs as root, who could open the block, so the refusal rests on its owner and not
    // on a failed open.
    EXPECT_FALSE(os::SharedMemory::Create(name, 512));
    EXPECT_FALSE(os::SharedMemory::Open(name));
    const BlockInfo info = Inspect(name);
    EXPECT_TRUE(info.mExists);
    // The refused Create must neither remove nor resize the other user's block.
    EXPECT_EQ(info.mSize, 4096);
}

TEST_F(SharedMemoryTest, OpenRefusesMissingAndSharedBlocks) {
    EXPECT_FALSE(os::SharedMemory::Open(Name("missing")));
    const std::string name = Name("readable");
    // Read permission for the group is enough for Open to refuse, even though this user owns the
    // block.
    MakeForeignBlock(name, 64, 0640);
    EXPECT_FALSE(os::SharedMemory::Open(name));
    const std::string empty = Name("empty");
    // A block of size 0 has nothing to map.
    MakeForeignBlock(empty, 0, 0600);
    EXPECT_FALSE(os::SharedMemory::Open(empty));
}

TEST_F(SharedMemoryTest, BadNamesAndSizesAreRefused) {
    // A valid name is one slash followed by at least one character and no further slash.
    for (const std::string& bad : {std::string(), std::string("/"), std::string("noslash"), std::string("/a/b")}) {
        EXPECT_FALSE(os::SharedMemory::Create(bad, 16)) << bad;
        EXPECT_FALSE(os::SharedMemory::Open(bad)) << bad;
    }
    EXPECT_FALSE(os::SharedMemory::Create(Name("zero"), 0));
}

TEST_F(SharedMemoryTest, ACutBlockIsNoticed) {
    const std::string name = Name("cut");
    auto block = os::SharedMemory::Create(name, 8192);
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->SizeUnchanged());
    int fd = shm_open(name.c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // Touching a mapped page beyond the new end would raise SIGBUS, so the test asks only for the
    // size after the cut.
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    close(fd);
    EXPECT_FALSE(block->SizeUnchanged());
}

}  // namespace
