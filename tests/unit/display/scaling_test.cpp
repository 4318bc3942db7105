// The two scalers against their fixed-point definitions, and the vector form of the smooth one
// against the plain form, over every byte pair and on any split of the rows over the workers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/worker_pool.h"
#include "display/scaling.h"
#include "display_fixture.h"
#include "graphics/codec/pixel_buffer.h"
#include "graphics/primitive_table.h"
#include "graphics/state.h"

namespace {

// Checks the scalers byte by byte against slow reference arithmetic written out here. Source makes
// a noise picture with the spare row and pixel, SmoothByDefinition or the fixed-point steps in the
// nearest test say what each target pixel must be, and kPairs supplies the sizes for both. The
// smooth scaler runs once per primitive tier against the same expected bytes, which also proves
// the tiers equal to each other.
struct Size {
    int32_t mWidth, mHeight;
};

// A source picture with the spare row and pixel of a PixelBuffer, filled with noise.
std::vector<uint8_t> Source(Size size, uint32_t seed) {
    // The spare row and pixel are needed by the smooth definition: at the last pixel it still
    // reads column c + 1 and row r + 1, though their weight there is 0.
    std::vector<uint8_t> bytes = NoiseBytes(PixelBufferBytes(size.mWidth, size.mHeight), seed);
    // The spare bytes are cleared, as a PixelBuffer keeps them.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(size.mWidth * 4 * size.mHeight), bytes.end(), 0);
    return bytes;
}

// (f - 128) x 1.25 + 128 = (5f - 128) / 4, the whole truncated toward zero.
uint8_t Sharpened(int64_t f) { return static_cast<uint8_t>(std::clamp<int64_t>((5 * f - 128) / 4, 0, 255)); }

std::vector<uint8_t> SmoothByDefinition(const std::vector<uint8_t>& src, Size from, Size to) {
    std::vector<uint8_t> out(static_cast<size_t>(to.mWidth) * to.mHeight * 4);
    // Position in the source with 8 fraction bits, mapping first pixel to first and last to last.
    // From 320 to 480 columns, i = 1 gives 256 * 319 / 479 = 170: column 0, fraction 170,
    // sharpened to (850 - 128) / 4 = 180. A target of one pixel divides by 1 instead of 0.
    auto position = [](int64_t i, int32_t source, int32_t target) {
        return 256 * i * (source - 1) / (target > 1 ? target - 1 : 1);
    };
    for (int32_t y = 0; y < to.mHeight; ++y) {
        const int64_t py = position(y, from.mHeight, to.mHeight);
        const int64_t r = py >> 8, fy = Sharpened(py & 255);
        for (int32_t x = 0; x < to.mWidth; ++x) {
            const int64_t px = position(x, from.mWidth, to.mWidth);
            const int64_t c = px >> 8, fx = Sharpened(px & 255);
            for (int k = 0; k < 4; ++k) {
                auto at = [&](int64_t row, int64_t column) { return src[static_cast<size_t>((row * from.mWidth + column) * 4 + k)]; };
                // Blends along the row first and drops the fraction before blending the two rows;
                // rounding only once at the end would give other bytes. With fx = 180 and
                // neighbours 10 and 200 this is (76 * 10 + 180 * 200) >> 8 = 143.
                const int64_t top = ((256 - fx) * at(r, c) + fx * at(r, c + 1)) >> 8;
                const int64_t bottom = ((256 - fx) * at(r + 1, c) + fx * at(r + 1, c + 1)) >> 8;
                out[static_cast<size_t>((y * to.mWidth + x) * 4 + k)] = static_cast<uint8_t>(((256 - fy) * top + fy * bottom) >> 8);
            }
        }
    }
    return out;
}

const Size kPairs[][2] = {
    {{320, 240}, {480, 360}},  // 1.5 times
    {{64, 48}, {33, 17}},      // smaller
    {{1, 5}, {7, 9}},          // one column
    {{9, 1}, {4, 1}},          // one row, into one row
    {{13, 11}, {13, 11}},      // the same size
    {{5, 4}, {1, 1}},
};

class ScalingTest : public DisplayFixture {};

TEST_F(ScalingTest, SharpeningTable) {
    // The checked entries sit at the edges of the clamp: 26 gives 2 / 4 = 0, and 230 is the first
    // to reach 255, since 229 gives 1017 / 4 = 254.
    const uint8_t* table = SharpenTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[26], 0);
    EXPECT_EQ(table[27], 1) << "(27 - 128) x 1.25 + 128 = 1.75";
    EXPECT_EQ(table[100], 93);
    EXPECT_EQ(table[128], 128);
    EXPECT_EQ(table[129], 129) << "129.25 truncated";
    EXPECT_EQ(table[200], 218);
    EXPECT_EQ(table[230], 255);
    EXPECT_EQ(table[255], 255);
}

TEST_F(ScalingTest, SmoothFollowsItsDefinitionInBothTiersAndOnWorkers) {
    ASSERT_TRUE(StartWorkerPool(3));
    for (const auto& pair : kPairs) {
        const Size from = pair[0], to = pair[1];
        std::vector<uint8_t> src = Source(from, static_cast<uint32_t>(from.mWidth * 31 + to.mWidth));
        const std::vector<uint8_t> expected = SmoothByDefinition(src, from, to);
        for (int32_t tier : {kTierPlain, kTierSse2}) {
            g_PrimitiveTier = tier;
            // The filler makes a pixel that the scaler never wrote stand out, where a zeroed
            // buffer could hide it.
            std::vector<uint8_t> out(expected.size(), 0xEE);
            ScaleSmooth(src.data(), from.mWidth, from.mHeight, out.data(), to.mWidth, to.mHeight);
            EXPECT_EQ(out, expected) << from.mWidth << "x" << from.mHeight << " -> " << to.mWidth << "x" << to.mHeight
                                     << ", tier " << tier;
        }
    }
}

// Every pair of neighbouring bytes at every fraction: across, a 2-pixel-wide source enlarged to
// 257 columns (fractions 0..255) with its rows kept; down, a 2-row source enlarged to 257 rows
// with its columns kept. Channel k of a pair pits one byte against the other plus 64 k, so 64
// pictures meet all 65 536 pairs in each direction.
TEST_F(ScalingTest, SmoothIsExactOverEveryBytePairAndFraction) {
    ASSERT_TRUE(StartWorkerPool(2));
    for (const bool across : {true, false}) {
        const Size from = across ? Size{2, 256} : Size{256, 2};
        const Size to = across ? Size{257, 256} : Size{256, 257};
        for (int32_t first = 0; first < 64; ++first) {
            std::vector<uint8_t> src = Source(from, 1);
            for (int32_t other = 0; other < 256; ++other)
                for (int32_t k = 0; k < 4; ++k) {
                    // Pixel 0 and pixel 1 of the pair: the row (across) or the column (down) `other`.
                    const size_t a = across ? static_cast<size_t>(other) * 2 : static_cast<size_t>(other);
                    const size_t b = across ? a + 1 : a + 256;
                    src[a * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(other);
                    src[b * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(first + 64 * k);
                }
            const std::vector<uint8_t> expected = SmoothByDefinition(src, from, to);
            for (int32_t tier : {kTierPlain, kTierSse2}) {
                g_PrimitiveTier = tier;
                std::vector<uint8_t> out(expected.size(), 0xEE);
                ScaleSmooth(src.data(), from.mWidth, from.mHeight, out.data(), to.mWidth, to.mHeight);
                ASSERT_EQ(out, expected) << (across ? "across" : "down") << ", byte " << first << ", tier " << tier;
            }
        }
    }
}

// Each worker filters the source rows of its own band, starting wherever its band starts: any
// split of the rows gives the bytes of one worker.
TEST_F(ScalingTest, SmoothGivesTheSameBytesOnAnyNumberOfWorkers) {
    const Size pairs[][2] = {{{160, 90}, {240, 135}}, {{97, 61}, {45, 29}}, {{31, 7}, {64, 101}}};
    g_PrimitiveTier = kTierSse2;
    for (const auto& pair : pairs) {
        const Size from = pair[0], to = pair[1];
        std::vector<uint8_t> src = Source(from, 9);
        const std::vector<uint8_t> expected = SmoothByDefinition(src, from, to);
        for (int32_t workers = 1; workers <= 4; ++workers) {
            ASSERT_TRUE(StartWorkerPool(workers));
            std::vector<uint8_t> out(expected.size(), 0xEE);
            ScaleSmooth(src.data(), from.mWidth, from.mHeight, out.data(), to.mWidth, to.mHeight);
            EXPECT_EQ(out, expected) << from.mWidth << "x" << from.mHeight << " -> " << to.mWidth << "x" << to.mHeight
                                     << " on " << workers << " workers";
            StopWorkerPool();
        }
    }
}

TEST_F(ScalingTest, SameSizeSmoothIsACopy) {
    const Size size{13, 11};
    std::vector<uint8_t> src = Source(size, 5);
    std::vector<uint8_t> out(static_cast<size_t>(13 * 11 * 4));
    ScaleSmooth(src.data(), 13, 11, out.data(), 13, 11);
    // The source is longer by its spare bytes, so only the length of the output is compared. At
    // equal sizes each position is a whole 256 * i, its fraction is 0 and the neighbour has no
    // weight.
    EXPECT_TRUE(std::equal(out.begin(), out.end(), src.begin()));
}

TEST_F(ScalingTest, NearestTakesTheFixedPointColumnAndRow) {
    ASSERT_TRUE(StartWorkerPool(3));
    for (const auto& pair : kPairs) {
        const Size from = pair[0], to = pair[1];
        std::vector<uint8_t> src = Source(from, 77);
        std::vector<uint8_t> out(static_cast<size_t>(to.mWidth) * to.mHeight * 4, 0xEE);
        ScaleNearest(src.data(), from.mWidth, from.mHeight, out.data(), to.mWidth, to.mHeight);
        // Steps with 16 fraction bits, cut down, not rounded. From 320 to 480 the step is 43690,
        // so x = 3 gives 131070 >> 16 = 1 where exact arithmetic would give 2. Cutting down also
        // keeps the last column and row inside the source.
        const int64_t stepX = (static_cast<int64_t>(from.mWidth) << 16) / to.mWidth;
        const int64_t stepY = (static_cast<int64_t>(from.mHeight) << 16) / to.mHeight;
        for (int32_t y = 0; y < to.mHeight; ++y)
            for (int32_t x = 0; x < to.mWidth; ++x) {
                const int64_t c = (x * stepX) >> 16, r = (y * stepY) >> 16;
                ASSERT_TRUE(std::equal(out.begin() + (y * to.mWidth + x) * 4, out.begin() + (y * to.mWidth + x) * 4 + 4,
                                       src.begin() + (r * from.mWidth + c) * 4))
                    << from.mWidth << "x" << from.mHeight << " -> " << to.mWidth << "x" << to.mHeight << " at " << x << ","
                    << y;
            }
    }
}

}  // namespace
