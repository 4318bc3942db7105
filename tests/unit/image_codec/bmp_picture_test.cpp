// The preview picture's reading of a whole BMP file: both depths and row orders, and the
// files it refuses.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "bmp_files.h"
#include "common/byte_reader.h"
#include "graphics/codec/image_decoders.h"

namespace {

// Builds small BMP files in memory and passes them to DecodeBmpPicture, comparing every pixel of
// the good ones and expecting false for copies damaged in one place. BytesOf only views the
// string, so the string must outlive the decoding call.
std::span<const uint8_t> BytesOf(const std::string& file) {
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

TEST(BmpPicture, ReadsBothDepthsAndRowOrders) {
    for (int bits : {24, 32}) {
        for (bool topDown : {false, true}) {
            ImageData picture;
            ASSERT_TRUE(DecodeBmpPicture(picture, BytesOf(MakeBmp(3, 2, bits, topDown))));
            ASSERT_EQ(picture.mWidth, 3);
            ASSERT_EQ(picture.mHeight, 2);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 3; ++x) {
                    const uint8_t* p = picture.Row(y) + x * 4;
                    // Row 0 is the top row for either file order. The fourth byte must be 255 even
                    // at 32 bits, where MakeBmp leaves it 0.
                    EXPECT_EQ(std::string(p, p + 4), std::string({static_cast<char>(x), static_cast<char>(y), 7, '\xFF'}))
                        << bits << " bits, top-down " << topDown << ", pixel " << x << "," << y;
                }
            }
        }
    }
}

TEST(BmpPicture, RefusesDamagedFiles) {
    std::string good = MakeBmp(3, 2, 24);
    // Overwrites four bytes, so the patch at 28 also rewrites the lower half of the compression
    // field with zeros.
    auto patched = [&](size_t at, uint32_t value) {
        std::string file = good;
        StoreLe32(reinterpret_cast<uint8_t*>(file.data()) + at, value);
        return file;
    };
    // The cut file loses only a padding byte, as its rows are 9 bytes padded to 12. The huge
    // height is the lowest int32_t, which has no positive counterpart.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 54)},
        {"last row cut", good.substr(0, good.size() - 1)},
        {"not BM", "XM" + good.substr(2)},
        {"a 12-byte info header", patched(14, 12)},
        {"pixels past the end", patched(10, 0xFFFFFFF0u)},
        {"zero width", patched(18, 0)},
        {"huge width", patched(18, 0x7FFFFFFF)},
        {"huge height", patched(22, 0x80000000u)},
        {"compressed", patched(30, 1)},
        {"8 bits", patched(28, 8)},
    };
    for (const auto& [what, file] : cases) {
        ImageData picture;
        EXPECT_FALSE(DecodeBmpPicture(picture, BytesOf(file))) << what;
    }
}

}  // namespace
