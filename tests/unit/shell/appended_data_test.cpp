/*
 * Checks how the offset stored in an executable is judged: as missing, as meaning that nothing is
 * appended, or as the place of a "KSER" block whose fields are then read. The images are built in
 * memory and reach CheckAppendedData through a reader callback, so no real executable is needed.
 */
#include "shell/appended_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An executable image of `length` bytes with a "KSER" block written at `blockAt`.
struct Image {
    std::vector<uint8_t> mBytes;
    // The callback keeps a pointer to this image, so the image must outlive it. The position is
    // compared first, so that the subtraction after it cannot wrap below zero.
    ExecutableReader Reader() const {
        return [this](uint64_t position, size_t count, uint8_t* out) {
            if (position > mBytes.size() || mBytes.size() - position < count) return false;
            std::memcpy(out, mBytes.data() + position, count);
            return true;
        };
    }
};

Image MakeImage(size_t length, size_t blockAt, uint32_t packOffset, uint32_t previewSize) {
    // The 0x7F filling makes sure that no magic turns up anywhere but at `blockAt`.
    Image image{std::vector<uint8_t>(length, 0x7F)};
    if (blockAt + 16 <= length) {
        std::memcpy(image.mBytes.data() + blockAt, "KSER", 4);
        for (int i = 0; i < 4; ++i) {
            // Numbers are stored low byte first, the pack offset 4 bytes into the block and the
            // preview size 8 bytes in. 2016 is 0x7E0 and becomes E0 07 00 00.
            image.mBytes[blockAt + 4 + i] = static_cast<uint8_t>(packOffset >> (8 * i));
            image.mBytes[blockAt + 8 + i] = static_cast<uint8_t>(previewSize >> (8 * i));
        }
    }
    return image;
}

TEST(AppendedData, CasesOfTheStoredOffset) {
    Image image = MakeImage(4096, 1000, 16, 0);
    struct Case {
        std::optional<uint32_t> offset;
        bool missing;
        bool appended;
    };
    const Case cases[] = {
        {std::nullopt, true, false},  // no resource: "FS"
        {0u, true, false},            // 0: "FS"
        {4u, false, false},           // 4 means none
        {4096u, false, false},        // the executable's own length: a plain build
        {1000u, false, true},         // a block with its magic
        {1001u, false, false},        // no magic at the offset
        {9000u, false, false},        // past the end
    };
    for (const auto& c : cases) {
        AppendedDataCheck check = CheckAppendedData(c.offset, image.mBytes.size(), image.Reader());
        // 999999 stands in the failure message for a row without an offset.
        EXPECT_EQ(check.mOffsetMissing, c.missing) << (c.offset ? *c.offset : 999999);
        EXPECT_EQ(check.mAppended, c.appended) << (c.offset ? *c.offset : 999999);
    }
}

TEST(AppendedData, BlockFieldsAndScreenSaverBuilds) {
    Image image = MakeImage(4096, 1000, 2016, 0);
    AppendedDataCheck plain = CheckAppendedData(1000u, image.mBytes.size(), image.Reader());
    EXPECT_TRUE(plain.mAppended);
    EXPECT_EQ(plain.mBlockOffset, 1000u);
    EXPECT_EQ(plain.mPackOffset, 2016u);
    EXPECT_FALSE(plain.mScreenSaver);

    // The preview size alone separates the two images: 0 is an ordinary build, and 1200 marks a
    // screen saver.
    Image saver = MakeImage(4096, 1000, 2016, 1200);
    AppendedDataCheck check = CheckAppendedData(1000u, saver.mBytes.size(), saver.Reader());
    EXPECT_TRUE(check.mScreenSaver);
    EXPECT_EQ(check.mPreviewSize, 1200u);
}

}  // namespace
