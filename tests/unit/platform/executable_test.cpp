/*
 * Checks how a resource block inside the program file is read and patched, with this test's own
 * executable as the sample. OwnImage loads the bytes, PatchAppendedOffset edits a copy in memory,
 * and ReadExecutableResourcesFrom reads the value back, so the file on disk stays unchanged.
 */
#include "platform/os/executable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/os/paths.h"

namespace {

std::vector<uint8_t> OwnImage() {
    std::ifstream in(os::ExecutablePath(), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ExecutableResources, AnUnpatchedBuildHasNoOffset) {
    os::ExecutableResources resources = os::ReadExecutableResources();
    EXPECT_EQ(resources.mAppendedOffset, 0u);
    EXPECT_EQ(resources.mBinSize, 4u);
    // The bytes on disk must give the same answer as the running program.
    os::ExecutableResources inFile = os::ReadExecutableResourcesFrom(OwnImage());
    EXPECT_EQ(inFile.mAppendedOffset, 0u);
    EXPECT_EQ(inFile.mBinSize, 4u);
}

TEST(ExecutableResources, PatchWritesFourLittleEndianBytesOfTheBlock) {
    std::vector<uint8_t> original = OwnImage();
    ASSERT_FALSE(original.empty());
    std::vector<uint8_t> image = original;
    ASSERT_TRUE(os::PatchAppendedOffset(image, 0x12345678u));
    ASSERT_EQ(image.size(), original.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < image.size(); ++i) {
        if (image[i] != original[i]) changed.push_back(i);
    }
    // Exactly four bytes differ because the old offset is 0 and none of 78 56 34 12 is zero; a
    // value such as 0x12 would change just one.
    ASSERT_EQ(changed.size(), 4u);
    size_t at = changed[0];
    EXPECT_EQ(changed[3], at + 3);
    EXPECT_EQ(image[at], 0x78);
    EXPECT_EQ(image[at + 3], 0x12);
    EXPECT_EQ(os::ReadExecutableResourcesFrom(image).mAppendedOffset, 0x12345678u);

    // The offset follows a 16-byte magic; a file cut inside the block holds no block.
    std::vector<uint8_t> cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(at + 6));
    EXPECT_FALSE(os::PatchAppendedOffset(cut, 1));
    EXPECT_FALSE(os::ReadExecutableResourcesFrom(cut).mAppendedOffset.has_value());
    // Starting 8 bytes before the offset drops the first half of the magic, so what remains must
    // not match.
    std::vector<uint8_t> noMagic(original.begin() + static_cast<std::ptrdiff_t>(at - 8), original.end());
    EXPECT_FALSE(os::PatchAppendedOffset(noMagic, 1));
}

TEST(ExecutableResources, BytesWithoutABlockAreLeftAlone) {
    std::vector<uint8_t> image(4096, 0x4b);
    EXPECT_FALSE(os::PatchAppendedOffset(image, 7));
    EXPECT_EQ(image, std::vector<uint8_t>(4096, 0x4b));
    std::vector<uint8_t> empty;
    EXPECT_FALSE(os::PatchAppendedOffset(empty, 7));
}

}  // namespace
