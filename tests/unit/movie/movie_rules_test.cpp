/*
 * Puts tables of worked inputs through three sets of movie rules: where a picture lands on the
 * screen, which kind of MPEG stream some bytes begin, and how loud a movie's sound is. Each row
 * stands alone, and its text or inputs are printed when it fails. No movie, clock or sound device
 * is involved, so a failure here points at the arithmetic itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "movie/movie_levels.h"
#include "movie/movie_placement.h"
#include "movie/mpeg_kind.h"

namespace {

TEST(MoviePlacement, MapsGamePixelsOntoTheShownPicture) {
    struct Case {
        const char* mWhat;
        int32_t mMode;
        MovieScreen mScreen;
        MovieRect mGame, mExpected;
    };
    // In order: game size, size of the shown picture, its offset, whether it is full screen, the
    // way it fills the screen (1 fitted, 2 filled), and the screen size, which is 0 in a window.
    const MovieScreen window{800, 600, 800, 600, 0, 0, false, 1, 0, 0};
    const MovieScreen doubled{800, 600, 1600, 1200, 0, 0, false, 1, 0, 0};
    // 4:3 in a 16:9 full screen, fitted inside: the picture is 1440 x 1080 at 240, 0.
    const MovieScreen fitted{800, 600, 1440, 1080, 240, 0, true, 1, 1920, 1080};
    // Filled: the picture is 1920 x 1440, its top and bottom off the screen.
    const MovieScreen filled{800, 600, 1920, 1440, 0, -180, true, 2, 1920, 1080};
    // Mode 1 scales by picture over game size and adds the offset: doubled turns x 100 into 100 *
    // 1600 / 800 = 200. Mode 0 in a filled screen fits the game's shape inside the screen instead:
    // 800 x 600 at height 1080 is 1440 wide, starting at (1920 - 1440) / 2 = 240, so x 400 becomes
    // 240 + 400 * 1.8 = 960.
    const Case cases[] = {
        {"file only: the whole picture", 1, window, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"mode 0 the same", 0, window, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"a part, scaled twice", 1, doubled, {100, 50, 200, 100}, {200, 100, 400, 200}},
        {"at the picture's offset", 1, fitted, {0, 0, 800, 600}, {240, 0, 1440, 1080}},
        {"mode 0 at the offset", 0, fitted, {400, 300, 400, 300}, {960, 540, 720, 540}},
        {"filled, mode 1 follows the picture", 1, filled, {0, 0, 800, 600}, {0, -180, 1920, 1440}},
        {"filled, mode 0 keeps the shape on the screen", 0, filled, {0, 0, 800, 600}, {240, 0, 1440, 1080}},
        {"filled, mode 0, a quarter", 0, filled, {400, 300, 400, 300}, {960, 540, 720, 540}},
        {"no game size: unscaled", 1, {0, 0, 1600, 1200, 10, 20, false, 1, 0, 0}, {5, 6, 70, 80}, {15, 26, 70, 80}},
        {"negative places", 1, doubled, {-50, -25, 100, 100}, {-100, -50, 200, 200}},
    };
    for (const Case& c : cases) {
        MovieRect r = PlaceMovie(c.mMode, c.mScreen, c.mGame);
        EXPECT_EQ(r.mX, c.mExpected.mX) << c.mWhat;
        EXPECT_EQ(r.mY, c.mExpected.mY) << c.mWhat;
        EXPECT_EQ(r.mWidth, c.mExpected.mWidth) << c.mWhat;
        EXPECT_EQ(r.mHeight, c.mExpected.mHeight) << c.mWhat;
    }
    // A tall game filled into a wide screen: the shape's rectangle is full height.
    const MovieScreen tall{600, 800, 1920, 2560, 0, -740, true, 2, 1920, 1080};
    // The height limits here: 1080 * 600 / 800 = 810 wide, and (1920 - 810) / 2 = 555 on the left.
    MovieRect r = PlaceMovie(0, tall, {0, 0, 600, 800});
    EXPECT_EQ(r.mX, 555);
    EXPECT_EQ(r.mWidth, 810);
    EXPECT_EQ(r.mHeight, 1080);
    const MovieScreen narrow{800, 600, 1024, 1365, 0, 0, true, 2, 1024, 1365};
    // Now the width limits: 1024 * 600 / 800 = 768 high, and half of the remaining 597 rounds down
    // to 298.
    r = PlaceMovie(0, narrow, {0, 0, 800, 600});
    EXPECT_EQ(r.mY, (1365 - 768) / 2);
    EXPECT_EQ(r.mHeight, 768);
}

TEST(MpegKind, TheFifthByteTellsTheKind) {
    struct Case {
        std::vector<uint8_t> mHead;
        int64_t mKind;
    };
    // After 00 00 01 BA, a high half-byte of 0010 means MPEG-1 and top bits 01 mean MPEG-2. 0x30
    // differs from 0x2F in that half-byte and is neither. Another fourth byte, or fewer than five
    // bytes, is neither as well.
    const Case cases[] = {
        {{0x00, 0x00, 0x01, 0xBA, 0x21}, kMpeg1}, {{0x00, 0x00, 0x01, 0xBA, 0x2F}, kMpeg1},
        {{0x00, 0x00, 0x01, 0xBA, 0x44}, kMpeg2}, {{0x00, 0x00, 0x01, 0xBA, 0x40}, kMpeg2},
        {{0x00, 0x00, 0x01, 0xBA, 0x7F}, kMpeg2}, {{0x00, 0x00, 0x01, 0xBA, 0x84}, kMpegNeither},
        {{0x00, 0x00, 0x01, 0xBA, 0x30}, kMpegNeither}, {{0x00, 0x00, 0x01, 0xBA, 0x1F}, kMpegNeither},
        {{0x00, 0x00, 0x01, 0xB3, 0x14}, kMpegNeither}, {{0x00, 0x00, 0x01, 0xBA}, kMpegNeither},
        {{}, kMpegNeither},
    };
    for (const Case& c : cases) EXPECT_EQ(MpegKindOfBytes(c.mHead), c.mKind) << c.mHead.size() << " bytes";
}

TEST(MovieLevels, EachModeHasItsVolumeLaw) {
    struct Case {
        int32_t mMode, mVolume, mGroup, mLevel;
    };
    // Halving the volume costs 1204 in mode 1 and 602 in mode 0, and halving the group does the
    // same. Volume 1 is eight halvings, 8 * 1204 = 9632 in mode 1, but mode 0 expects -5046 and
    // not -4816. Zero in either gives -10000, and 300 counts as full volume.
    const Case cases[] = {
        {1, 256, 256, 0},       {1, 0, 256, -10000},   {1, 128, 256, -1204}, {1, 64, 256, -2408},
        {1, 1, 256, -9632},     {1, 256, 128, -1204},  {1, 256, 0, -10000},  {0, 256, 256, 0},
        {0, 128, 256, -602},    {0, 0, 256, -10000},   {0, 64, 256, -1204},  {0, 1, 256, -5046},
        {0, 256, 128, -602},    {1, 300, 256, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MovieSoundLevel(c.mMode, c.mVolume, c.mGroup), c.mLevel)
            << "mode " << c.mMode << " volume " << c.mVolume << " group " << c.mGroup;
}

}  // namespace
