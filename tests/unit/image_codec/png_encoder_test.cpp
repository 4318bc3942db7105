// The PNG encoder read back by the PNG decoder: each channel form, the gamma chunk and the
// compression level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/codec/image_decoders.h"
#include "graphics/codec/png_encoder.h"
#include "image_test_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The sides differ, so a swap of width and height would show.
constexpr int32_t kWidth = 7, kHeight = 5;

// Searches the whole file for the letters of the type and does not walk from chunk to chunk.
bool HasChunk(const Bytes& file, const char* type) {
    return std::string(file.begin(), file.end()).find(type) != std::string::npos;
}

TEST(PngEncoder, EachChannelFormReadsBackAsItsPixels) {
    const Bytes bgra = RandomBytes(kWidth * kHeight * 4, 17);
    // Kept alpha and reported alpha are separate: the opaque form writes an alpha channel, so
    // mHasAlpha is 1, but its values are 255 and not the source's.
    struct Case {
        const char* mWhat;
        PngOptions mOptions;
        bool mAlphaKept;
        uint8_t mHasAlpha;
    };
    // The second option is the compression level: -1 is zlib's default, 0 stores and 9 packs
    // hardest. The pixels must be the same at each.
    const Case cases[] = {
        {"rgb", {PngChannels::kRgb, -1, false}, false, 0},
        {"rgba", {PngChannels::kRgba, 9, true}, true, 1},
        {"rgba opaque", {PngChannels::kRgbaOpaque, 0, true}, false, 1},
    };
    for (const Case& c : cases) {
        Bytes file;
        ASSERT_TRUE(EncodePng(bgra.data(), kWidth, kHeight, c.mOptions, file)) << c.mWhat;
        EXPECT_EQ(HasChunk(file, "gAMA"), c.mOptions.mGamma) << c.mWhat;
        ImageData image;
        ASSERT_TRUE(DecodePng(image, file).mOk) << c.mWhat;
        ASSERT_EQ(image.mWidth, kWidth);
        ASSERT_EQ(image.mHeight, kHeight);
        EXPECT_EQ(image.mHasAlpha, c.mHasAlpha) << c.mWhat;
        // The forms that drop the source alpha read back with 255 in every fourth byte; the
        // colours must match exactly.
        Bytes expected = bgra;
        if (!c.mAlphaKept)
            for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 0xFF;
        EXPECT_EQ(Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + image.ImageBytes()), expected) << c.mWhat;
    }
}

TEST(PngEncoder, TheLevelSetsTheCompressionAndEmptyPicturesAreRefused) {
    const Bytes flat(64 * 64 * 4, 0x40);
    Bytes stored, packed;
    ASSERT_TRUE(EncodePng(flat.data(), 64, 64, {PngChannels::kRgba, 0, false}, stored));
    ASSERT_TRUE(EncodePng(flat.data(), 64, 64, {PngChannels::kRgba, 9, false}, packed));
    // Level 0 keeps the 16384 pixel bytes unpacked, and the chunks around them make the file
    // larger. At level 9 one repeated value must shrink below 163 bytes.
    EXPECT_GT(stored.size(), flat.size());
    EXPECT_LT(packed.size(), flat.size() / 100);

    // Starts filled, so the check below shows that a refused call empties the output.
    Bytes out = {1, 2, 3};
    EXPECT_FALSE(EncodePng(flat.data(), 0, 64, {}, out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(EncodePng(nullptr, 64, 64, {}, out));
}

}  // namespace
