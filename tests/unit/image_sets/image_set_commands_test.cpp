// IMAGESET_LOAD, IMAGESET_FREE and IMAGESET_GET in small games: frames shown in a layer with
// their size and alpha, the header values in variables, release, and the refusals.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../layers/layer_fixture.h"
#include "graphics/image_sets/image_set.h"
#include "image_set_builder.h"
#include "resource/memory_files.h"

namespace {

// A typed empty list, since a bare {} cannot be an operand of ASSERT_EQ.
const std::vector<int32_t> kNoReports;

// A JPEG's colours come back within a few steps of what was written.
::testing::AssertionResult Near(uint32_t pixel, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    // Blue sits in the lowest byte and alpha in the highest, so 0xFFC8140A reads as blue 10, green
    // 20, red 200, alpha 255. Alpha gets the same tolerance of 3 because it comes from a JPEG too.
    const uint8_t want[4] = {b, g, r, a};
    for (int k = 0; k < 4; ++k) {
        const int got = static_cast<int>((pixel >> (8 * k)) & 0xFF);
        if (std::abs(got - want[k]) > 3)
            return ::testing::AssertionFailure() << "pixel " << std::hex << pixel << ", byte " << k << " is " << std::dec
                                                 << got << ", not about " << int{want[k]};
    }
    return ::testing::AssertionSuccess();
}

// Frame 0: 16 x 8 red under alpha 60; frame 1: 24 x 12 blue under alpha 200.
std::vector<TestFrame> RedAndBlue() {
    return {{SolidJpeg(16, 8, 200, 20, 10), GreyJpeg(16, 8, 60)},
            {SolidJpeg(24, 12, 10, 20, 200), GreyJpeg(24, 12, 200)}};
}

// Ends with a newline because the body of a test is appended straight to it.
constexpr const char* kMakeLayer = "LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\"\n";

// Runs each test's commands in a small game that already has one empty layer and one set file.
// WithSet returns the report numbers of the run, and Shown then looks at the layer the commands
// worked on.
class ImageSetCommandTest : public LayerFixture {
protected:
    // The game with the set file "sets\anim.kis" and, first of all, the empty layer W0/a.1.
    std::vector<int32_t> WithSet(const std::vector<uint8_t>& file, const std::string& body,
                                 const std::string& declarations = {}) {
        return Game(std::string(kMakeLayer) + body,
                    [&] { AppendMemoryFile(0, "sets\\anim.kis", 0, file); }, declarations);
    }
    // Looks the layer up afresh on each call and dereferences it unchecked, so it may be used only
    // after a game that created a.1.
    static const Layer& Shown() { return *LayerAt("W0/a.1"); }
};

TEST_F(ImageSetCommandTest, FramesAreSelectedIntoTheLayerWithTheirSizeAndAlpha) {
    struct Case {
        int64_t mFrame;
        int32_t mWidth;  // 16: frame 0 (red), 24: frame 1 (blue)
    };
    // Frame numbers outside the set go to the nearest end: 10 gives frame 1 and -1 gives frame 0.
    // The last value does not fit in 32 bits and must still end at frame 0.
    const Case cases[] = {{0, 16}, {1, 24}, {10, 24}, {-1, 16}, {-9000000000, 16}};
    const std::vector<uint8_t> file = ImageSetFile(RedAndBlue(), {1, {}});
    for (const Case& c : cases) {
        // The name is found as the sources hold it: lower case, with backslashes.
        ASSERT_EQ(WithSet(file, "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"Sets/Anim.KIS\", FRAME=" +
                                    std::to_string(c.mFrame)),
                  kNoReports)
            << c.mFrame;
        const Layer& layer = Shown();
        const bool red = c.mWidth == 16;
        ASSERT_EQ(layer.Width(), c.mWidth) << c.mFrame;
        ASSERT_EQ(layer.Height(), c.mWidth / 2) << c.mFrame;
        EXPECT_EQ(layer.mImage.mHasAlpha, 1);
        // The first and last pixel, (15, 7) for frame 0 and (23, 11) for frame 1, so a picture
        // copied only in part or with a wrong row length is noticed.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{c.mWidth - 1, c.mWidth / 2 - 1}}) {
            // Near takes blue first, so the red frame made from 200, 20, 10 is expected as 10, 20,
            // 200.
            EXPECT_TRUE(red ? Near(PixelOf(layer, x, y), 10, 20, 200, 60) : Near(PixelOf(layer, x, y), 200, 20, 10, 200))
                << c.mFrame << " at " << x << "," << y;
        }
    }
}

// The second command names no file, so it has to use the set the first one attached. The layer
// goes from 24 x 12 down to 16 x 8, and pixel (15, 7) is the last one of the smaller picture.
TEST_F(ImageSetCommandTest, ALaterFrameOfAnotherSizeResizesTheLayerAgain) {
    ASSERT_EQ(WithSet(ImageSetFile(RedAndBlue(), {1, {}}),
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets\\\\anim.kis\", FRAME=1\n"
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FRAME=0"),
              kNoReports);
    EXPECT_EQ(Shown().Width(), 16);
    EXPECT_EQ(Shown().Height(), 8);
    EXPECT_TRUE(Near(PixelOf(Shown(), 15, 7), 10, 20, 200, 60));
}

TEST_F(ImageSetCommandTest, TheAlphaFlagDecidesTheLayersAlphaAndWhetherAlphaIsDecoded) {
    struct Case {
        int32_t mFlag;
        uint8_t mHasAlpha, mAlpha;
    };
    // Any non-zero flag decodes the alpha data, but only 1 gives the layer alpha.
    const Case cases[] = {{0, 0, 255}, {1, 1, 60}, {2, 0, 60}, {-1, 0, 60}};
    for (const Case& c : cases) {
        ASSERT_EQ(WithSet(ImageSetFile(RedAndBlue(), {c.mFlag, {}}),
                          "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/anim.kis\", FRAME=0"),
                  kNoReports);
        EXPECT_EQ(Shown().mImage.mHasAlpha, c.mHasAlpha) << c.mFlag;
        // The colour must come out the same whatever the flag is. Flag 2 leaves 60 in the pixel's
        // alpha byte although the layer counts as having no alpha, while flag 0 leaves the byte at
        // 255.
        EXPECT_TRUE(Near(PixelOf(Shown(), 3, 3), 10, 20, 200, c.mAlpha)) << c.mFlag;
    }
}

TEST_F(ImageSetCommandTest, AlphaComesOnlyFromGreyJpegsOverThePartBothPicturesCover) {
    struct Case {
        const char* mWhat;
        std::vector<uint8_t> mColour, mAlpha;
        uint32_t mTopLeft, mBottomRight;  // B, G, R, A expected at (0, 0) and (15, 7)
    };
    // Expected pixels are written as 0xAARRGGBB: 0x5A is the mask value 90, 0xFF is opaque and
    // 0x1E is 30. The 8 x 4 mask covers (0, 0) but not (15, 7), which stays opaque; what the 40 x
    // 30 mask has beyond the picture is ignored. A three-component mask gives no alpha at all,
    // even when its colour is a plain grey.
    const Case cases[] = {
        {"colour alpha data", SolidJpeg(16, 8, 200, 20, 10), SolidJpeg(16, 8, 90, 90, 90), 0xFFC8140A, 0xFFC8140A},
        {"smaller mask", SolidJpeg(16, 8, 200, 20, 10), GreyJpeg(8, 4, 90), 0x5AC8140A, 0xFFC8140A},
        {"larger mask", SolidJpeg(16, 8, 200, 20, 10), GreyJpeg(40, 30, 90), 0x5AC8140A, 0x5AC8140A},
        {"missing mask", SolidJpeg(16, 8, 200, 20, 10), {}, 0xFFC8140A, 0xFFC8140A},
        {"grey picture", GreyJpeg(16, 8, 120), GreyJpeg(16, 8, 30), 0x1E787878, 0x1E787878},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WithSet(ImageSetFile({{c.mColour, c.mAlpha}}, {1, {}}),
                          "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/anim.kis\", FRAME=0"),
                  kNoReports)
            << c.mWhat;
        ASSERT_EQ(Shown().Width(), 16) << c.mWhat;
        // The casts keep the low byte after each shift, which splits the expected value into the
        // order Near takes.
        for (auto [x, y, want] : {std::tuple{0, 0, c.mTopLeft}, std::tuple{15, 7, c.mBottomRight}}) {
            EXPECT_TRUE(Near(PixelOf(Shown(), x, y), static_cast<uint8_t>(want), static_cast<uint8_t>(want >> 8),
                             static_cast<uint8_t>(want >> 16), static_cast<uint8_t>(want >> 24)))
                << c.mWhat << " at " << x << "," << y;
        }
    }
}

// Each selector is read alone first, then V3 and V1 together, where V1 wins although V3 is written
// before it. The values differ from each other and one is negative, so a mixed-up field or a lost
// sign shows.
TEST_F(ImageSetCommandTest, HeaderValuesAreReadByTheFirstSelectorGiven) {
    ASSERT_EQ(WithSet(ImageSetFile(RedAndBlue(), {1, {7, -8, 123456789}}),
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/anim.kis\"\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, FRAMES=1, TARGET=n[0]\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, V1=1, TARGET=n[1]\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, V2=1, TARGET=n[2]\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, V3=1, TARGET=n[3]\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, V3=1, V1=1, TARGET=n[4]\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, TARGET=keep\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, V2=1, TARGET=x",
                      "var int n[5]\nvar int keep = 77\nvar real x"),
              kNoReports);
    const int64_t expected[] = {2, 7, -8, 123456789, 7};
    // Variables are numbered from 1000 in the order they are declared: n is 1000, keep is 1001 and
    // x is 1002.
    for (int64_t i = 0; i < 5; ++i) EXPECT_EQ(Int(1000, i), expected[i]) << i;
    EXPECT_EQ(Int(1001), 77) << "without a selector nothing is written";
    EXPECT_EQ(Real(1002), -8.0);
    // The width is still that of the empty layer made by kMakeLayer; attaching a set does not
    // select a frame by itself.
    EXPECT_EQ(Shown().Width(), 1) << "loading without a frame shows nothing yet";
}

// After the release, a load without a file, two reads and a second release all run on a layer that
// has no set, and none of them may report anything. The variables start at 3 and 2.5, so the zeros
// prove that the reads wrote to them.
TEST_F(ImageSetCommandTest, AReleasedSetReadsAsZeroAndShowsNothing) {
    ASSERT_EQ(WithSet(ImageSetFile(RedAndBlue(), {1, {5, 5, 5}}),
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/anim.kis\", FRAME=0\n"
                      "IMAGESET_FREE LAYER=\"a\", INDEX=1\n"
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FRAME=1\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, FRAMES=1, TARGET=n\n"
                      "IMAGESET_GET LAYER=\"a\", INDEX=1, V1=1, TARGET=x\n"
                      "IMAGESET_FREE LAYER=\"a\", INDEX=1",
                      "var int n = 3\nvar real x = 2.5"),
              kNoReports);
    EXPECT_EQ(Shown().mImageSet, nullptr);
    EXPECT_EQ(Shown().Width(), 16) << "the frame shown before the release stays";
    EXPECT_EQ(Int(1000), 0);
    EXPECT_EQ(Real(1001), 0.0);
}

TEST_F(ImageSetCommandTest, Refusals) {
    const std::vector<uint8_t> good = ImageSetFile(RedAndBlue(), {1, {}});
    std::vector<uint8_t> shortHeader = good;
    // Cuts the file inside its 32-byte header.
    shortHeader.resize(20);
    std::vector<uint8_t> tooManyFrames = good;
    // The three arrays for 1000 frames would take 12000 bytes after the header, more than this
    // small file has.
    Poke32(tooManyFrames, kCountOffset, 1000);
    std::vector<uint8_t> pastTheEnd = good;
    // Frame 1 now starts right at the end of the file, so its data, which is not empty, would lie
    // wholly outside.
    Poke32(pastTheEnd, PositionOffset(1), static_cast<int32_t>(good.size()));
    const std::string load = "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/anim.kis\"\n";
    struct Case {
        const char* mWhat;
        // A reference, so the files above must outlive the table; they are locals of the same
        // test.
        const std::vector<uint8_t>& mFile;
        std::string mBody;
        std::vector<int32_t> mReports;
    };
    // The two text target cases differ only in whether a set is attached: the target's type is
    // refused either way, before a missing set could count as zero.
    const Case cases[] = {
        {"load into a missing layer", good, "IMAGESET_LOAD LAYER=\"b\", FILE=\"sets/anim.kis\"", {101250}},
        {"free of a missing layer", good, "IMAGESET_FREE LAYER=\"a\", INDEX=2", {101250}},
        {"get of a missing layer", good, "IMAGESET_GET LAYER=\"a\", INDEX=2, FRAMES=1, TARGET=n", {101250}},
        {"missing file", good, "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/none.kis\"", {104060}},
        {"short header", shortHeader, load, {104010}},
        {"frame count beyond the file", tooManyFrames, load, {104010}},
        {"position past the end", pastTheEnd, load, {104010}},
        {"text target with a set", good, load + "IMAGESET_GET LAYER=\"a\", INDEX=1, V1=1, TARGET=s", {101140}},
        {"text target without a set", good, "IMAGESET_GET LAYER=\"a\", INDEX=1, FRAMES=1, TARGET=s", {101140}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithSet(c.mFile, c.mBody, "var int n\nvar str s"), c.mReports) << c.mWhat;
        // Only the two file reports, 104060 and 104010, must name the path, in lower case with
        // backslashes. For the others the search text is empty, which is found in any string, so
        // the check passes. Every case needs at least one expected report, because mReports[0] is
        // read here.
        EXPECT_NE(FirstReportText().find(c.mReports[0] == 104060 ? "sets\\none.kis"
                                         : c.mReports[0] == 104010 ? "sets\\anim.kis"
                                                                   : ""),
                  std::string::npos)
            << c.mWhat << ": " << FirstReportText();
    }
}

// The second load fails on its frame count, and the layer must still hold the first set with its 2
// frames. Replacing the attached set before the new one has been read in full would break this.
TEST_F(ImageSetCommandTest, ADamagedSetLeavesTheAttachedOneInPlace) {
    std::vector<uint8_t> damaged = ImageSetFile(RedAndBlue(), {1, {}});
    Poke32(damaged, kCountOffset, 1000);
    EXPECT_EQ(Game(std::string(kMakeLayer) +
                       "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"good.kis\"\n"
                       "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"bad.kis\"",
                   [&] {
                       AppendMemoryFile(0, "good.kis", 0, ImageSetFile(RedAndBlue(), {1, {}}));
                       AppendMemoryFile(0, "bad.kis", 0, damaged);
                   }),
              (std::vector<int32_t>{104010}));
    ASSERT_NE(Shown().mImageSet, nullptr);
    EXPECT_EQ(Shown().mImageSet->mFrameCount, 2);
}

TEST_F(ImageSetCommandTest, AFrameWhoseJpegDoesNotDecodeKeepsThePictureWithoutAMessage) {
    std::vector<uint8_t> broken = SolidJpeg(24, 12, 1, 2, 3);
    // 40 bytes end inside the tables at the start of the JPEG, before any picture data.
    broken.resize(40);
    std::vector<uint8_t> garbage(300, 0x42);
    // Frame 1 is a cut-off JPEG, frame 2 has no JPEG start marker and frame 3 has no data. The set
    // itself is well formed, so it loads without a report and the trouble appears only when a
    // frame is decoded.
    ASSERT_EQ(WithSet(ImageSetFile({{SolidJpeg(16, 8, 200, 20, 10), {}}, {broken, {}}, {garbage, {}}, {{}, {}}}, {0, {}}),
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FILE=\"sets/anim.kis\", FRAME=0\n"
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FRAME=1\n"
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FRAME=2\n"
                      "IMAGESET_LOAD LAYER=\"a\", INDEX=1, FRAME=3"),
              kNoReports);
    // The cut-off frame was made 24 wide, so 16 shows that the layer was not resized for a picture
    // that never arrived.
    EXPECT_EQ(Shown().Width(), 16);
    EXPECT_TRUE(Near(PixelOf(Shown(), 15, 7), 10, 20, 200, 255));
}

}  // namespace
