// The image set reader: header values, frame areas given back unscrambled, and the damaged files
// it refuses without reading outside them.

#include <gtest/gtest.h>

#include <string>

#include "graphics/image_sets/image_set.h"
#include "image_set_builder.h"

namespace {

// A span has no comparison of its own, so the bytes are copied into a vector that EXPECT_EQ can
// compare and print.
std::vector<uint8_t> Bytes(std::span<const uint8_t> span) { return {span.begin(), span.end()}; }

// Two frames of different sizes; only the second carries alpha data.
std::vector<TestFrame> TwoFrames() {
    return {{SolidJpeg(16, 8, 200, 30, 10), {}}, {SolidJpeg(24, 12, 10, 30, 200), GreyJpeg(24, 12, 90)}};
}

// Round trip through the builder and the reader. The first frame has no alpha, so an empty area
// must come back empty, and -8 and 1 << 30 show that the header values keep their sign and high
// bits.
TEST(ImageSetReaderTest, ReadsTheHeaderAndGivesEveryAreaBackUnscrambled) {
    const std::vector<TestFrame> frames = TwoFrames();
    const std::vector<uint8_t> file = ImageSetFile(frames, {1, {7, -8, 1 << 30}});
    ImageSet set;
    ASSERT_TRUE(ReadImageSet(file, set));
    EXPECT_EQ(set.mFrameCount, 2);
    EXPECT_EQ(set.mAlphaFlag, 1);
    EXPECT_EQ(set.mValues, (std::array<int32_t, 3>{7, -8, 1 << 30}));
    ASSERT_EQ(set.mFrames.size(), 2u);
    for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(Bytes(set.ColourData(f)), frames[f].mColour) << f;
        EXPECT_EQ(Bytes(set.AlphaData(f)), frames[f].mAlpha) << f;
        // The stored area really is scrambled, so the reader's unscrambling is what is tested.
        EXPECT_NE(Bytes(std::span<const uint8_t>(file).subspan(set.mFrames[f].mPosition, 16)),
                  std::vector<uint8_t>(frames[f].mColour.begin(), frames[f].mColour.begin() + 16));
    }
}

// With a count of 0 the file is exactly the 32 header bytes, the shortest one that is accepted.
TEST(ImageSetReaderTest, ASetWithoutFramesIsOnlyItsHeader) {
    ImageSet set;
    ASSERT_TRUE(ReadImageSet(ImageSetFile({}, {0, {1, 2, 3}}), set));
    EXPECT_EQ(set.mFrameCount, 0);
    EXPECT_TRUE(set.mFrames.empty());
}

TEST(ImageSetReaderTest, DamagedSetsAreRefused) {
    const std::vector<uint8_t> good = ImageSetFile(TwoFrames(), {1, {}});
    const int32_t size = static_cast<int32_t>(good.size());
    struct Case {
        const char* mWhat;
        std::function<void(std::vector<uint8_t>&)> mDamage;
    };
    // Several cases sit right at a limit. 31 is one byte less than the header, and 32 + 24 - 1 =
    // 55 is one less than header and arrays for two frames. (size - 32) / 12 + 1 is the smallest
    // count that does not fit: for a size of 100 it gives 6, and 32 + 72 = 104.
    const Case cases[] = {
        {"short header", [](std::vector<uint8_t>& f) { f.resize(31); }},
        {"empty file", [](std::vector<uint8_t>& f) { f.clear(); }},
        {"negative count", [](std::vector<uint8_t>& f) { Poke32(f, kCountOffset, -1); }},
        {"count whose arrays pass the end", [=](std::vector<uint8_t>& f) { Poke32(f, kCountOffset, (size - 32) / 12 + 1); }},
        {"huge count", [](std::vector<uint8_t>& f) { Poke32(f, kCountOffset, 0x7FFFFFFF); }},
        {"arrays cut off", [](std::vector<uint8_t>& f) { f.resize(32 + 12 * 2 - 1); }},
        {"position past the end", [=](std::vector<uint8_t>& f) { Poke32(f, PositionOffset(1), size + 1); }},
        {"negative position", [](std::vector<uint8_t>& f) { Poke32(f, PositionOffset(0), -4); }},
        {"colour data past the end", [=](std::vector<uint8_t>& f) { Poke32(f, ColourSizeOffset(2, 1), size); }},
        {"alpha data past the end by one", [](std::vector<uint8_t>& f) { f.pop_back(); }},
        {"negative alpha size", [](std::vector<uint8_t>& f) { Poke32(f, AlphaSizeOffset(2, 0), -1); }},
        {"sizes that wrap 32 bits",
         [](std::vector<uint8_t>& f) {
             // The two sizes add up to 0xFFFFFFFE. Added to frame 0's position of 56 in 32 bits,
             // that wraps to 54, which looks like an end inside the file, so the sum has to be
             // made in a wider type.
             Poke32(f, ColourSizeOffset(2, 0), 0x7FFFFFFF);
             Poke32(f, AlphaSizeOffset(2, 0), 0x7FFFFFFF);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = good;
        c.mDamage(file);
        ImageSet set;
        // A marker no case would produce, so a reader that fills in the record before it has
        // checked the whole file is caught.
        set.mFrameCount = 99;
        EXPECT_FALSE(ReadImageSet(file, set)) << c.mWhat;
        EXPECT_EQ(set.mFrameCount, 99) << c.mWhat << ": a refused set leaves the record alone";
    }
}

TEST(ImageSetReaderTest, AFrameThatEndsExactlyAtTheFileEndIsAccepted) {
    std::vector<uint8_t> file = ImageSetFile(TwoFrames(), {0, {}});
    // The last frame's alpha data become part of its colour data: the sum still ends at the end.
    const std::vector<TestFrame> frames = TwoFrames();
    // Position plus both sizes still equals the file size, and the empty alpha area starts right
    // at the end. Together with the case above that drops one byte, this fixes the limit: ending
    // at the file size is accepted, one byte further is refused.
    Poke32(file, ColourSizeOffset(2, 1), static_cast<int32_t>(frames[1].mColour.size() + frames[1].mAlpha.size()));
    Poke32(file, AlphaSizeOffset(2, 1), 0);
    ImageSet set;
    EXPECT_TRUE(ReadImageSet(file, set));
}

}  // namespace
