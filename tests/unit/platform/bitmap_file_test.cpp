/*
 * Builds small BMP files in memory and checks how they are decoded and shown. Valid files vary in
 * depth and row order, yet must all decode to the same top-down pixels of four bytes with full
 * alpha. Damaged files are made from one good file by a single change each, and must be refused.
 * The last test passes a file through a window and reads back the presented picture, with the
 * video state set up before and reset after.
 */
#include "platform/video/bitmap_file.h"

#include <gtest/gtest.h>

#include "common/byte_reader.h"
#include "platform/video/state.h"
#include "platform/video/video.h"

namespace {

// A BMP file of `width` x `height` with `bits` per pixel; pixel (x, y) is B = x, G = y, R = 7.
std::string MakeBmp(int width, int height, int bits, bool topDown = false) {
    // Rows are padded to a multiple of four bytes. Three pixels of 24 bits are 72 bits, so (72 +
    // 31) / 32 * 4 gives 12 bytes, 9 of them used.
    size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // The pixels start after a 14 byte file header and a 40 byte info header. Everything not
    // written below stays zero, which includes the compression field at 30.
    std::string file(54 + stride * static_cast<size_t>(height), '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(file.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    StoreLe32(bytes + 2, static_cast<uint32_t>(file.size()));
    StoreLe32(bytes + 10, 54);
    StoreLe32(bytes + 14, 40);
    StoreLe32(bytes + 18, static_cast<uint32_t>(width));
    // A negative height is how the format marks rows stored from the top down.
    StoreLe32(bytes + 22, static_cast<uint32_t>(topDown ? -height : height));
    StoreLe16(bytes + 26, 1);
    StoreLe16(bytes + 28, static_cast<uint16_t>(bits));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bytes + 54 + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // At 32 bits the fourth byte of each pixel stays zero. The reading test still expects
            // 0xFF there, so the decoder must not take alpha from the file.
            row[x * bits / 8] = static_cast<uint8_t>(x);
            row[x * bits / 8 + 1] = static_cast<uint8_t>(y);
            row[x * bits / 8 + 2] = 7;
        }
    }
    return file;
}

TEST(BitmapFile, ReadsBothDepthsAndRowOrders) {
    for (int bits : {24, 32}) {
        for (bool topDown : {false, true}) {
            std::string pixels;
            int width = 0, height = 0;
            ASSERT_TRUE(video::DecodeBitmapFile(MakeBmp(3, 2, bits, topDown), pixels, width, height));
            ASSERT_EQ(width, 3);
            ASSERT_EQ(height, 2);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) {
                    const char* p = &pixels[static_cast<size_t>((y * 3 + x) * 4)];
                    EXPECT_EQ(std::string(p, 4), std::string({static_cast<char>(x), static_cast<char>(y), 7, '\xFF'}))
                        << bits << " bits, top-down " << topDown << ", pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(BitmapFile, RefusesDamagedFiles) {
    std::string good = MakeBmp(3, 2, 24);
    // Works on a copy, so the cases do not affect each other. It writes four bytes, so the 8 bit
    // case at 28 also rewrites the low half of the compression field, with the zero it already
    // held.
    auto patched = [&](size_t at, uint32_t value) {
        std::string file = good;
        StoreLe32(reinterpret_cast<uint8_t*>(file.data()) + at, value);
        return file;
    };
    // The huge height is the smallest 32-bit integer, which has no positive counterpart, so a
    // decoder cannot simply negate it as it would for a top-down file.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 54)},
        {"last row cut", good.substr(0, good.size() - 1)},
        {"not BM", "XM" + good.substr(2)},
        {"pixels past the end", patched(10, 0xFFFFFFF0u)},
        {"zero width", patched(18, 0)},
        {"huge width", patched(18, 0x7FFFFFFF)},
        {"huge height", patched(22, 0x80000000u)},
        {"compressed", patched(30, 1)},
        {"8 bits", patched(28, 8)},
    };
    for (const auto& [what, file] : cases) {
        std::string pixels;
        int width = 0, height = 0;
        EXPECT_FALSE(video::DecodeBitmapFile(file, pixels, width, height)) << what;
    }
}

TEST(BitmapFile, ShownUnscaledAtTheTopLeft) {
    ASSERT_TRUE(video::Init({true, 1920, 1080}));
    video::WindowDesc desc;
    desc.mWidth = 4;
    desc.mHeight = 4;
    video::WindowId window = video::CreateWindow(desc);
    ASSERT_TRUE(video::ShowBitmapFile(window, MakeBmp(3, 2, 24)));
    std::string pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(video::LastPresented(window, pixels, width, height));
    // The window is 4 pixels wide and the image 3. Column 2 of row 1 is the image's last pixel,
    // and column 3 beside it must stay empty rather than be filled by stretching.
    EXPECT_EQ(pixels.substr((1 * 4 + 2) * 4, 4), std::string({2, 1, 7, '\xFF'}));
    EXPECT_EQ(pixels.substr((1 * 4 + 3) * 4, 4), std::string(4, '\0'));
    EXPECT_FALSE(video::ShowBitmapFile(window, "BM"));
    video::ResetVideoState();
}

}  // namespace
