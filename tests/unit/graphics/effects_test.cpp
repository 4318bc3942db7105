/*
 * Checks the image effects on small pictures whose results can be worked out by hand, and on
 * random ones where two ways of computing must agree. The helpers build an ImageData from packed
 * pixels, run one filter, scaler or rotation, and hand back a pixel vector for gtest to compare.
 * Filters return a new image the size of the rectangle, thresholds and fills change the image in
 * place, and scalers and rotations write into a caller's buffer, which the helpers fill with
 * 0xDEADBEEF to expose unwritten pixels. Rectangles have inclusive corners, and those of the
 * scalers count in hundredths of a pixel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/state.h"
#include "core/worker_pool.h"
#include "graphics/effects/image_effects.h"
#include "graphics/image_pixels.h"
#include "graphics_fixture.h"

namespace {

using Pixels = std::vector<uint32_t>;  // 0xAARRGGBB, rows top first

// The whole vector is copied, whatever w and h say, so pixels must hold w * h entries. Alpha is
// off by default, unlike in RandomImage.
ImageData MakeImage(int32_t w, int32_t h, const Pixels& pixels, uint8_t hasAlpha = 0) {
    ImageData image;
    uint8_t* bytes = AllocImage(image, w, h, "test");
    std::memcpy(bytes, pixels.data(), pixels.size() * 4);
    image.mHasAlpha = hasAlpha;
    return image;
}

// The bytes pass through a Pixels vector because MakeImage takes packed values; two plain copies
// leave their order alone. The width is widened to size_t first, so the product cannot overflow
// int32_t.
ImageData RandomImage(int32_t w, int32_t h, uint32_t seed, uint8_t hasAlpha = 1) {
    const std::vector<uint8_t> bytes = RandomBytes(static_cast<size_t>(w) * h * 4, seed);
    Pixels pixels(static_cast<size_t>(w) * h);
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    return MakeImage(w, h, pixels, hasAlpha);
}

// Reads width * height * 4 bytes in one go, which relies on the rows lying next to each other
// without padding.
Pixels PixelsOf(const ImageData& image) {
    Pixels p(static_cast<size_t>(image.mWidth) * image.mHeight);
    std::memcpy(p.data(), image.mPixels.Bytes(), p.size() * 4);
    return p;
}

// Corners are inclusive, hence the - 1: a 7 x 5 image gives {0, 0, 6, 4}.
EffectRect Whole(const ImageData& image) { return {0, 0, image.mWidth - 1, image.mHeight - 1}; }

// EXPECT and not ASSERT, since gtest's fatal assertions need a function returning void. The alpha
// flag is carried over from the source so that a second pass over the result runs under the same
// flag as the first.
ImageData Filter(int32_t code, const ImageData& source, const EffectRect& rect, int32_t value, int32_t second = 0) {
    ImageData result;
    EXPECT_TRUE(ApplyImageFilter(code, source, rect, value, second, result)) << "code " << code;
    result.mHasAlpha = source.mHasAlpha;
    return result;
}

// The pixel bytes B, G, R, A as one value.
constexpr uint32_t Bgra(uint32_t b, uint32_t g, uint32_t r, uint32_t a) { return b | g << 8 | r << 16 | a << 24; }

// Target rows are packed, w * 4 bytes apart. The rectangle is inclusive, so 0 to 100 covers
// columns 0 and 1, a span of 200 hundredths that is divided among the w target columns.
Pixels Scale(int32_t kind, const ImageData& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t w,
             int32_t h) {
    Pixels out(static_cast<size_t>(w) * h, 0xDEADBEEF);
    EXPECT_TRUE(ScaleImage(kind, source, x1, y1, x2, y2, w, h, reinterpret_cast<uint8_t*>(out.data()),
                           static_cast<size_t>(w) * 4));
    return out;
}

// RotateImage gives no status, so the buffer is the only evidence. The target has the source's
// size at every angle.
Pixels Rotate(int32_t kind, const ImageData& source, int64_t degrees) {
    Pixels out(static_cast<size_t>(source.mWidth) * source.mHeight, 0xDEADBEEF);
    RotateImage(kind, source, degrees, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

class EffectsTest : public GraphicsTest {};

// Two ways to get the input back: a value that changes nothing, such as 0x80 in each tone channel,
// one-pixel mosaic blocks or zero shuffle passes, or a filter that undoes itself. The odd sides 7
// and 5 give mirror and flip a middle column and row to deal with.
TEST_F(EffectsTest, NeutralValuesAndFiltersAppliedTwiceGiveBackTheImage) {
    const ImageData image = RandomImage(7, 5, 1);
    struct Case {
        int32_t mCode, mValue;
        bool mTwice;
    };
    const Case cases[] = {
        {kEffectBrightness, 128, false}, {kEffectNegative, 0, true},  {kEffectMirror, 0, true},
        {kEffectFlip, 0, true},          {kEffectMosaic, 1, false},   {kEffectSaturation, 128, false},
        {kEffectTone, 0x808080, false},  {kEffectShuffle, 1, false},  {kEffectWaveBoth, 0, false},
        {kEffectSwirl, 0, false},
    };
    for (const Case& c : cases) {
        ImageData once = Filter(c.mCode, image, Whole(image), c.mValue);
        // The second pass still reads once, so it is moved from only in the branch that does not
        // filter again.
        const ImageData result = c.mTwice ? Filter(c.mCode, once, Whole(once), c.mValue) : std::move(once);
        EXPECT_EQ(result.mWidth, 7) << c.mCode;
        EXPECT_EQ(result.mHeight, 5) << c.mCode;
        EXPECT_EQ(PixelsOf(result), PixelsOf(image)) << "code " << c.mCode;
    }
}

TEST_F(EffectsTest, FiltersWorkOnTheRectangleOnly) {
    // 4 x 3, pixel (x, y) = 10 * y + x in the blue byte.
    Pixels p;
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x) p.push_back(Bgra(10 * y + x, 0, 0, 0x80));
    const ImageData image = MakeImage(4, 3, p);
    // Columns 1 to 3 of rows 1 and 2. The mirror axis is the rectangle's own: 11, 12, 13 become
    // 13, 12, 11, where an axis through the whole image would put 12 first.
    const EffectRect rect{1, 1, 3, 2};
    const ImageData mirrored = Filter(kEffectMirror, image, rect, 0);
    ASSERT_EQ(mirrored.mWidth, 3);
    ASSERT_EQ(mirrored.mHeight, 2);
    EXPECT_EQ(PixelsOf(mirrored), (Pixels{Bgra(13, 0, 0, 0x80), Bgra(12, 0, 0, 0x80), Bgra(11, 0, 0, 0x80),
                                          Bgra(23, 0, 0, 0x80), Bgra(22, 0, 0, 0x80), Bgra(21, 0, 0, 0x80)}));
    const ImageData flipped = Filter(kEffectFlip, image, rect, 0);
    EXPECT_EQ(PixelsOf(flipped), (Pixels{Bgra(21, 0, 0, 0x80), Bgra(22, 0, 0, 0x80), Bgra(23, 0, 0, 0x80),
                                         Bgra(11, 0, 0, 0x80), Bgra(12, 0, 0, 0x80), Bgra(13, 0, 0, 0x80)}));
    ImageData untouched;
    // An unknown code returns false and leaves the result one pixel wide.
    EXPECT_FALSE(ApplyImageFilter(99, image, rect, 0, 0, untouched));
    EXPECT_EQ(untouched.mWidth, 1);
}

// The alphas 7, 0 and 255 must come through unchanged. Brightness adds value - 128 and clamps: at
// 0, blue 200 becomes 72 and green 100 stops at 0; at 256, green 100 becomes 228. Saturation 0
// leaves the truncated mean of the channels, (200 + 100 + 50) / 3 = 116.
TEST_F(EffectsTest, ColourFiltersFollowTheirFormulas) {
    const ImageData image = MakeImage(3, 1, {Bgra(10, 20, 30, 7), Bgra(255, 255, 255, 0), Bgra(200, 100, 50, 255)});
    struct Case {
        int32_t mCode, mValue;
        Pixels mExpected;
    };
    // In the last row, strength 83 moves green by -16 * 83 / 128 = -10.4, which rounds down to -11
    // and leaves 89; rounding towards zero would give 90. Red falls by 43 to 7 in the same way.
    const Case cases[] = {
        {kEffectSepia, 0, {Bgra(0, 21, 39, 7), Bgra(210, 254, 255, 0), Bgra(52, 96, 114, 255)}},
        {kEffectBrightness, 0, {Bgra(0, 0, 0, 7), Bgra(127, 127, 127, 0), Bgra(72, 0, 0, 255)}},
        {kEffectBrightness, 256, {Bgra(138, 148, 158, 7), Bgra(255, 255, 255, 0), Bgra(255, 228, 178, 255)}},
        {kEffectNegative, 0, {Bgra(245, 235, 225, 7), Bgra(0, 0, 0, 0), Bgra(55, 155, 205, 255)}},
        // R0 = 255 pulls red up, G0 = 0 takes green to 0, B0 = 128 leaves blue.
        {kEffectTone, 0xFF0080, {Bgra(10, 0, 253, 7), Bgra(255, 0, 255, 0), Bgra(200, 0, 253, 255)}},
        {kEffectSaturation, 0, {Bgra(20, 20, 20, 7), Bgra(255, 255, 255, 0), Bgra(116, 116, 116, 255)}},
        // Away from grey (116): blue would pass 255, so the strength drops to 55 * 128 / 84 = 83.
        {kEffectSaturation, 256, {Bgra(0, 20, 40, 7), Bgra(255, 255, 255, 0), Bgra(254, 89, 7, 255)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelsOf(Filter(c.mCode, image, Whole(image), c.mValue)), c.mExpected) << "code " << c.mCode
                                                                                         << " value " << c.mValue;
}

TEST_F(EffectsTest, SaturationLowersItsStrengthForTheChannelThatWouldLeaveTheRange) {
    // Grey 130: blue would fall to -30 (strength 80), then red would reach 308 (strength 17).
    uint8_t pixel[4] = {50, 100, 240, 9};
    // A strength lowered for one channel is carried on to the next: blue, 80 below grey, allows 50
    // * 128 / 80 = 80, then red, 110 above it, allows 15 * 128 / 110 = 17.
    SaturatePixels(pixel, 1, 256);
    // The final strength 17 applies to all three channels, with quotients rounded down: 50 - 11 =
    // 39, 100 - 4 = 96 and 240 + 14 = 254.
    EXPECT_EQ(pixel[0], 39);
    EXPECT_EQ(pixel[1], 96);
    EXPECT_EQ(pixel[2], 254);
    EXPECT_EQ(pixel[3], 9);
}

TEST_F(EffectsTest, ThresholdChangesTheRectangleInPlace) {
    ImageData image = MakeImage(3, 2, {Bgra(100, 100, 100, 1), Bgra(100, 100, 99, 2), Bgra(0, 0, 0, 3),
                                       Bgra(255, 255, 255, 4), Bgra(1, 2, 3, 5), Bgra(9, 9, 9, 6)});
    // The rectangle holds the first two pixels of the top row. Channels equal to the threshold
    // give white, and one unit less in red gives black. (1, 2, 3) and (9, 9, 9) would turn black
    // if the lower row were touched.
    ApplyThreshold(image, {0, 0, 1, 0}, 100);
    EXPECT_EQ(PixelsOf(image), (Pixels{Bgra(255, 255, 255, 1), Bgra(0, 0, 0, 2), Bgra(0, 0, 0, 3),
                                       Bgra(255, 255, 255, 4), Bgra(1, 2, 3, 5), Bgra(9, 9, 9, 6)}));
}

TEST_F(EffectsTest, BoxBlurAveragesTheWindowCutToTheRectangle) {
    // A sum is divided by the pixels its window really holds. Blue is (0 + 30) / 2 = 15 at the
    // left edge and (0 + 30 + 90) / 3 = 40 in the middle; green at the right is 9 / 2 = 4,
    // truncated.
    const Pixels row = {Bgra(0, 0, 30, 0), Bgra(30, 3, 60, 100), Bgra(90, 6, 0, 200)};
    struct Case {
        int32_t mCode;
        uint8_t mHasAlpha;
        Pixels mExpected;
    };
    // Windows of 2, 3 and 2 pixels; without the alpha flag alpha is copied.
    const Case cases[] = {
        {kEffectBlurHorizontal, 0, {Bgra(15, 1, 45, 0), Bgra(40, 3, 30, 100), Bgra(60, 4, 30, 200)}},
        {kEffectBoxBlur, 1, {Bgra(15, 1, 45, 50), Bgra(40, 3, 30, 100), Bgra(60, 4, 30, 150)}},
        {kEffectBoxBlurRunning, 1, {Bgra(15, 1, 45, 50), Bgra(40, 3, 30, 100), Bgra(60, 4, 30, 150)}},
        {kEffectShadow, 0, {Bgra(0, 0, 0, 50), Bgra(0, 0, 0, 100), Bgra(0, 0, 0, 150)}},
        {kEffectBlurVertical, 1, row},
    };
    // The shadow blackens the colours and blurs alpha even with the flag off. The vertical blur
    // has a single row to average, so it returns the row as it was.
    for (const Case& c : cases) {
        const ImageData image = MakeImage(3, 1, row, c.mHasAlpha);
        EXPECT_EQ(PixelsOf(Filter(c.mCode, image, Whole(image), 1)), c.mExpected) << "code " << c.mCode;
    }
    // A one-pixel-wide rectangle has nothing to average across.
    const ImageData column = RandomImage(1, 6, 2);
    EXPECT_EQ(PixelsOf(Filter(kEffectBlurHorizontal, column, Whole(column), 1)), PixelsOf(column));
}

TEST_F(EffectsTest, RunningSumBlursMatchTheWindowBlurs) {
    for (uint8_t hasAlpha : {0, 1}) {
        const ImageData image = RandomImage(23, 17, 3, hasAlpha);
        // The rectangle is 19 x 15 pixels. Radius 0 leaves one pixel per window, while radius 30
        // reaches past both sides from any pixel, so the running sum has to be cut at both ends at
        // once.
        const EffectRect rect{2, 1, 20, 15};
        for (int32_t radius : {0, 1, 4, 30}) {
            EXPECT_EQ(PixelsOf(Filter(kEffectBoxBlurRunning, image, rect, radius)),
                      PixelsOf(Filter(kEffectBoxBlur, image, rect, radius)))
                << "radius " << radius;
            EXPECT_EQ(PixelsOf(Filter(kEffectShadowRunning, image, rect, radius)),
                      PixelsOf(Filter(kEffectShadow, image, rect, radius)))
                << "radius " << radius;
        }
    }
}

TEST_F(EffectsTest, MosaicBlocksMeetAtTheCentre) {
    // Width 3, centre 1: blocks [0] and [1, 2]; height 1. Alpha stays per pixel.
    const ImageData image = MakeImage(3, 1, {Bgra(10, 1, 0, 5), Bgra(20, 2, 0, 6), Bgra(41, 5, 0, 7)});
    // With block size 2 the right block averages blue to (20 + 41) / 2 = 30 and green to (2 + 5) /
    // 2 = 3, both truncated. The left block holds one pixel and keeps its colour.
    EXPECT_EQ(PixelsOf(Filter(kEffectMosaic, image, Whole(image), 2)),
              (Pixels{Bgra(10, 1, 0, 5), Bgra(30, 3, 0, 6), Bgra(30, 3, 0, 7)}));
}

TEST_F(EffectsTest, ShuffleOnlyExchangesColoursInsideItsBlocks) {
    const ImageData image = RandomImage(6, 4, 4);
    // Seeding the global generator again with 77 replays the same draws. Values 2 and 3 both halve
    // to one pass, so the two runs must match exactly.
    g_RandomGenerator.emplace(77);
    const Pixels once = PixelsOf(Filter(kEffectShuffle, image, Whole(image), 2));
    g_RandomGenerator.emplace(77);
    EXPECT_EQ(PixelsOf(Filter(kEffectShuffle, image, Whole(image), 3)), once) << "V / 2 passes";
    const Pixels source = PixelsOf(image);
    // A shuffle that did nothing would pass the block checks below, so a change is required first.
    EXPECT_NE(once, source);
    // One pass: each aligned 2x2 block holds the same colours, every pixel keeps its alpha.
    for (int32_t by = 0; by < 4; by += 2)
        for (int32_t bx = 0; bx < 6; bx += 2) {
            // Colours are compared as sorted lists, since their order inside a block depends on
            // the draws. Alpha is masked off here and compared in place.
            std::vector<uint32_t> before, after;
            for (int32_t k = 0; k < 4; ++k) {
                // k walks a block row by row: by = 2, bx = 4, k = 3 gives (2 + 1) * 6 + 4 + 1 =
                // 23, the last pixel.
                const size_t at = static_cast<size_t>((by + k / 2) * 6 + bx + k % 2);
                before.push_back(source[at] & 0xFFFFFF);
                after.push_back(once[at] & 0xFFFFFF);
                EXPECT_EQ(once[at] >> 24, source[at] >> 24);
            }
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before);
        }
}

TEST_F(EffectsTest, WavesShiftRowsAndColumns) {
    Pixels p;
    // Each pixel holds its own column number, so a result reads as the column it came from.
    for (uint32_t i = 0; i < 20; ++i) p.push_back(i);
    const ImageData row = MakeImage(20, 1, p);
    // trunc(10 * sin(60 degrees)) = 8; past the right edge the column before it is read.
    Pixels expected;
    // Target column 11 still reads column 19, the last one; from 12 on the result is 18.
    for (uint32_t i = 0; i < 20; ++i) expected.push_back(i + 8 <= 19 ? i + 8 : 18);
    EXPECT_EQ(PixelsOf(Filter(kEffectWaveHorizontal, row, Whole(row), 10, 60)), expected);
    // A one-pixel-wide image never reads column -1.
    const ImageData narrow = MakeImage(1, 2, {5, 6});
    // sin(90 degrees) = 1 shifts by 10, far past the edge, and there is no column before the only
    // one, so both rows keep their own pixel.
    EXPECT_EQ(PixelsOf(Filter(kEffectWaveHorizontal, narrow, Whole(narrow), 10, 90)), (Pixels{5, 6}));
    // cos(0) = 1: column 0 moves two rows, kept inside the rectangle.
    const ImageData column = MakeImage(1, 5, {0, 1, 2, 3, 4});
    // Rows 0 to 2 read two rows down. Rows 3 and 4 would need rows 5 and 6 and get row 4, the last
    // one itself, unlike the horizontal wave.
    EXPECT_EQ(PixelsOf(Filter(kEffectWaveVertical, column, Whole(column), 2, 0)), (Pixels{2, 3, 4, 4, 4}));
}

TEST_F(EffectsTest, SwirlTurnsLessFurtherOut) {
    const ImageData image = MakeImage(3, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    // 90 degrees: three steps; distance 1 turns by 60 degrees (cos 128, sin 221 in 1/256).
    const Pixels swirled = PixelsOf(Filter(kEffectSwirl, image, Whole(image), 900));
    // The centre has no offset to turn, so it stays whatever the angle.
    EXPECT_EQ(swirled[4], 4u);
    // Offset (-1, 0) turns into (-128, -221) / 256, which rounds down to (-1, -1) and reads pixel
    // (0, 0). The opposite offset gives (128, 221) / 256, rounds down to (0, 0) and reads the
    // centre.
    EXPECT_EQ(swirled[3], 0u);
    EXPECT_EQ(swirled[5], 4u);
}

TEST_F(EffectsTest, FillsSetPixelsAndTheAlphaFlag) {
    struct Case {
        int32_t mKind;
        uint32_t mValue;
        bool mWhole;
        uint8_t mHasAlphaBefore;
        uint32_t mExpected;
        uint8_t mHasAlphaAfter;
    };
    // Kind 1 writes an opaque colour, ignores the value's top byte and leaves the flag alone. Kind
    // 2 writes the value's low byte as alpha and keeps the colour; kind 3 stores the value as it
    // is. These two clear the flag when alpha 255 covers the whole image, but set it when 255
    // fills only a part.
    const Case cases[] = {
        {1, 0x12345678, true, 1, 0xFF345678, 1},  {1, 0x12345678, false, 0, 0xFF345678, 0},
        {2, 0x1280, true, 0, 0x80000000, 1},      {2, 0xFF, true, 1, 0xFF000000, 0},
        {2, 0xFF, false, 0, 0xFF000000, 1},       {3, 0xFEFFFFFF, true, 0, 0xFEFFFFFF, 1},
        {3, 0xFF000001, true, 1, 0xFF000001, 0},  {3, 0xFF000001, false, 0, 0xFF000001, 1},
    };
    for (const Case& c : cases) {
        ImageData image = MakeImage(2, 2, {0x00ABCDEF, 0x00ABCDEF, 0x00ABCDEF, 0x00ABCDEF}, c.mHasAlphaBefore);
        // For kind 2 mExpected holds the alpha alone; the colour that must survive is ORed in, as
        // in 0x80ABCDEF.
        const uint32_t base = c.mKind == 2 ? 0x00ABCDEF : 0;
        FillImageRect(image, c.mWhole ? Whole(image) : EffectRect{0, 0, 1, 0}, c.mKind, c.mValue);
        const uint32_t untouched = c.mWhole ? c.mExpected | base : 0x00ABCDEF;
        EXPECT_EQ(PixelsOf(image), (Pixels{c.mExpected | base, c.mExpected | base, untouched, untouched}))
            << "kind " << c.mKind << " value " << c.mValue;
        EXPECT_EQ(image.mHasAlpha, c.mHasAlphaAfter) << "kind " << c.mKind << " value " << c.mValue;
    }
}

TEST_F(EffectsTest, RotationKeepsTheSizeAndCutsTheCorners) {
    const ImageData image = RandomImage(5, 3, 5);
    // Whole turns, backwards too, must return the source exactly.
    for (int64_t degrees : {0, 360, -720}) EXPECT_EQ(Rotate(11, image, degrees), PixelsOf(image)) << degrees;
    // 4 x 2 about (2, 1) by 90 degrees: result (x, y) takes source (1 + y, 3 - x).
    Pixels p;
    // Opaque alpha keeps pixel 0 apart from the 0 of a cleared corner.
    for (uint32_t i = 0; i < 8; ++i) p.push_back(0xFF000000 | i);
    const ImageData wide = MakeImage(4, 2, p, 0);
    // Target (2, 0) takes source (1, 1), index 5, and (3, 0) takes (1, 0), index 1. Targets (0, 0)
    // and (1, 0) ask for rows 3 and 2 of a two-row image and are cleared.
    EXPECT_EQ(Rotate(11, wide, 90), (Pixels{0, 0, 0xFF000005, 0xFF000001, 0, 0, 0xFF000006, 0xFF000002}));
    // Both kinds give one mapping.
    const ImageData big = RandomImage(31, 17, 6);
    for (int64_t degrees : {1, 37, 90, 180, 271, -45}) EXPECT_EQ(Rotate(12, big, degrees), Rotate(11, big, degrees)) << degrees;
}

TEST_F(EffectsTest, NearestScalingCopiesStepsAndClears) {
    const ImageData image = RandomImage(5, 4, 7);
    const Pixels all = PixelsOf(image);
    // The same size copies the rectangle (1, 1)-(3, 2).
    EXPECT_EQ(Scale(10, image, 100, 100, 300, 200, 3, 2),
              (Pixels{all[6], all[7], all[8], all[11], all[12], all[13]}));
    // Twice the size repeats each pixel; columns and rows outside the image are cleared.
    const ImageData two = MakeImage(2, 1, {0x11, 0x22});
    // Four columns over 200 hundredths step by 50 and read 0, 0.5, 1 and 1.5, cut to 0, 0, 1, 1.
    EXPECT_EQ(Scale(10, two, 0, 0, 100, 0, 4, 2), (Pixels{0x11, 0x11, 0x22, 0x22, 0x11, 0x11, 0x22, 0x22}));
    // From -100 to 200 the span is 400, so the columns read are -1, 0, 1, 2, and the second target
    // row reads row 1, which does not exist.
    EXPECT_EQ(Scale(10, two, -100, 0, 200, 100, 4, 2), (Pixels{0, 0x11, 0x22, 0, 0, 0, 0, 0}));
    // Into a wider buffer: only the target's columns of each row are written.
    Pixels wider(6, 0x99);
    // The stride of 12 bytes is three pixels for a target two wide, so the third pixel of each row
    // must keep 0x99.
    ASSERT_TRUE(ScaleImage(10, two, 0, 0, 100, 0, 2, 2, reinterpret_cast<uint8_t*>(wider.data()), 12));
    EXPECT_EQ(wider, (Pixels{0x11, 0x22, 0x99, 0x11, 0x22, 0x99}));
    uint32_t out = 0;
    EXPECT_FALSE(ScaleImage(11, two, 0, 0, 100, 0, 1, 1, reinterpret_cast<uint8_t*>(&out), 4));
}

TEST_F(EffectsTest, BilinearSamplesUseTheSharpenedFraction) {
    // Eight targets over 200 hundredths step by 25. Blue becomes 200 * 48 / 256 = 37 and 200 * 208
    // / 256 = 162, truncated; from column 1 on there is no right neighbour, and the edge value 200
    // holds. The four-sample kind averages 0 and 37 to 18.5 and rounds up to 19.
    const ImageData two = MakeImage(2, 1, {Bgra(0, 0, 0, 0), Bgra(200, 0, 0, 0)});
    // Quarter steps: fractions 64, 128, 192 sharpen to 48, 128, 208.
    EXPECT_EQ(Scale(21, two, 0, 0, 100, 0, 8, 1),
              (Pixels{0, 37, 100, 162, 200, 200, 200, 200}));
    // Four samples: (0, 37) -> 19 and (100, 162) -> 131, the second ones a quarter step on.
    EXPECT_EQ(Scale(41, two, 0, 0, 100, 0, 4, 1), (Pixels{19, 131, 200, 200}));
}

TEST_F(EffectsTest, BicubicUsesTheCubicKernel) {
    const ImageData image = RandomImage(6, 5, 8);
    // At the same size each sample falls on a pixel, which the kernel must give back without loss.
    EXPECT_EQ(Scale(31, image, 0, 0, 500, 400, 6, 5), PixelsOf(image));
    // Half-way weights -32, 160, 160, -32 over 0, 100, 200, 250: 40000 / 256.
    const ImageData row = MakeImage(4, 1, {0, 100, 200, 250});
    // Eight targets over 400 hundredths step by 50, so index 3 samples 1.5, halfway between 100
    // and 200. The weights add up to 256, and 156.25 is cut to 156.
    EXPECT_EQ(Scale(31, row, 0, 0, 300, 0, 8, 1)[3], 156u);
}

TEST_F(EffectsTest, ScalersSplitAmongWorkersWriteTheSameRows) {
    const ImageData image = RandomImage(37, 29, 11);
    const int32_t kinds[] = {10, 21, 41};
    std::vector<Pixels> alone;
    // The reference is taken before the pool starts. 41 rows do not divide evenly among 4 workers,
    // so a share that began at a wrong row would show.
    for (int32_t kind : kinds) alone.push_back(Scale(kind, image, 50, 0, 3600, 2800, 53, 41));
    RegisterScalingWorkerJob();
    ASSERT_TRUE(StartWorkerPool(4));
    for (size_t k = 0; k < std::size(kinds); ++k)
        EXPECT_EQ(Scale(kinds[k], image, 50, 0, 3600, 2800, 53, 41), alone[k]) << "kind " << kinds[k];
    // EffectsTest has no TearDown of its own to stop the pool, so the test does it.
    StopWorkerPool();
}

TEST_F(EffectsTest, LanczosKeepsAFlatImageFlatAndClearsOutside) {
    Pixels flat(64, Bgra(200, 100, 50, 255));
    const ImageData image = MakeImage(8, 8, flat);
    // The weight sum + 1 divisor lowers a flat colour by at most one per pass.
    for (const auto& [w, h] : {std::pair{3, 5}, std::pair{8, 8}, std::pair{20, 13}}) {
        for (uint32_t pixel : Scale(51, image, 0, 0, 700, 700, w, h)) {
            for (int shift : {0, 8, 16, 24}) {
                const int32_t expected = static_cast<int32_t>((flat[0] >> shift) & 255);
                const int32_t got = static_cast<int32_t>((pixel >> shift) & 255);
                EXPECT_LE(got, expected);
                // Scaling across and then down makes two passes, each losing at most one, hence
                // the 2.
                EXPECT_GE(got, expected - 2);
            }
        }
    }
    // Two rows over 1600 hundredths sample -800 and 0: the first lies above the image and is
    // cleared, the second is inside it.
    const Pixels shifted = Scale(51, image, 0, -800, 700, 700, 1, 2);
    EXPECT_EQ(shifted[0], 0u);
    EXPECT_NE(shifted[1], 0u);
}

TEST_F(EffectsTest, ExtremeValuesStayInsideTheImages) {
    // With these limits a plain difference such as kHigh - kLow overflows int64_t, which is
    // undefined for signed integers.
    constexpr int64_t kLow = std::numeric_limits<int64_t>::min(), kHigh = std::numeric_limits<int64_t>::max();
    const ImageData image = RandomImage(5, 3, 10);
    // Rectangles far outside, reversed or enormous: every target pixel is written, no read strays.
    const int64_t rects[][4] = {{kLow, kLow, kHigh, kHigh}, {kHigh, kHigh, kLow, kLow}, {900, 900, 2000, 2000},
                                {-5000, 0, -100, 200}, {400, 200, 0, 0}};
    for (int32_t kind : {10, 21, 31, 41, 51})
        for (const auto& r : rects) {
            const Pixels out = Scale(kind, image, r[0], r[1], r[2], r[3], 7, 4);
            // What colour an extreme rectangle gives is left open; only leftover sentinels count
            // as a failure.
            EXPECT_EQ(std::count(out.begin(), out.end(), 0xDEADBEEF), 0) << "kind " << kind;
        }
    // The extreme value goes in as both arguments. Columns 1 to 4 make the result 4 wide, and only
    // that width is checked.
    for (int32_t code : {kEffectWaveHorizontal, kEffectWaveVertical, kEffectWaveBoth, kEffectSwirl})
        for (int32_t value : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
            EXPECT_EQ(Filter(code, image, {1, 1, 4, 2}, value, value).mWidth, 4) << "code " << code;
    for (int64_t degrees : {kLow, kHigh}) {
        const Pixels out = Rotate(12, image, degrees);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0xDEADBEEF), 0) << degrees;
    }
}

}  // namespace
