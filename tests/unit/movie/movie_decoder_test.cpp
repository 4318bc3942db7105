/*
 * Tests the movie decoder against ffmpeg's own output and against damaged input. DecodeAll opens a
 * decoder on bytes in memory, pulls outputs until the end or a fixed bound, and gathers pictures
 * and sound totals into one Decoded. The clip tests compare that record with the known length,
 * size and timing of the clips; the damage tests mainly check that decoding ends. The last test
 * opens a real file and checks the limits of the source's reads and seeks.
 */
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "movie/movie_decoder.h"
#include "movie_clips.h"

namespace {

// The defaults describe a movie that did not open. mFirstSoundUs stays -1 until the first sound
// arrives.
struct Decoded {
    bool mOpened = false;
    bool mVideo = false, mSound = false;
    int32_t mWidth = 0, mHeight = 0;
    std::vector<MoviePicture> mPictures;
    size_t mSoundFrames = 0;
    int64_t mFirstSoundUs = -1;
    size_t mOutputs = 0;
};

// Everything a decoder gives for the bytes, up to a bound no movie here comes near.
Decoded DecodeAll(std::span<const uint8_t> bytes, size_t keepPictures = 1000) {
    Decoded d;
    MovieDecoder decoder;
    d.mOpened = decoder.Open(MovieSourceOfMemory(bytes), 1);
    if (!d.mOpened) return d;
    d.mVideo = decoder.HasVideo();
    d.mSound = decoder.HasSound();
    d.mWidth = decoder.Width();
    d.mHeight = decoder.Height();
    MoviePicture picture;
    MovieSound sound;
    for (;;) {
        MovieOutput out = decoder.Next(picture, sound);
        // The end itself is not counted. A decoder that never ends leaves the loop with mOutputs
        // at 100001, which the damage tests then see as a failure.
        if (out == MovieOutput::End || ++d.mOutputs > 100000) break;
        if (out == MovieOutput::Picture && d.mPictures.size() < keepPictures) d.mPictures.push_back(picture);
        if (out == MovieOutput::Sound) {
            if (d.mFirstSoundUs < 0) d.mFirstSoundUs = sound.mTimeUs;
            // The samples are interleaved stereo, so two values make one frame.
            d.mSoundFrames += sound.mFrames.size() / 2;
        }
    }
    return d;
}

class EveryClip : public testing::TestWithParam<Clip> {};

// Each container and codec: both streams, every picture in order at its time, two seconds of
// sound, and the pictures as ffmpeg itself decodes and converts them.
TEST_P(EveryClip, DecodesEveryPictureAndTheSoundAsFfmpegDoes) {
    const Clip& clip = GetParam();
    const std::vector<uint8_t> bytes = ReadBytes(ClipPath(clip.mName));
    const Decoded d = DecodeAll(bytes);
    ASSERT_TRUE(d.mOpened);
    EXPECT_TRUE(d.mVideo);
    EXPECT_TRUE(d.mSound);
    EXPECT_EQ(d.mWidth, kClipWidth);
    EXPECT_EQ(d.mHeight, kClipHeight);
    ASSERT_EQ(d.mPictures.size(), static_cast<size_t>(kClipPictures));
    for (size_t i = 0; i < d.mPictures.size(); ++i) {
        const MoviePicture& p = d.mPictures[i];
        ASSERT_EQ(p.mWidth, kClipWidth);
        ASSERT_EQ(p.mHeight, kClipHeight);
        // The buffer is larger than the picture: one spare row and four more bytes, 160 * 4 * 121
        // + 4 = 77444 bytes against 76800 of pixels.
        ASSERT_EQ(p.mPixels.size(), static_cast<size_t>(kClipWidth) * 4 * (kClipHeight + 1) + 4);
        // 25 pictures a second are 40000 microseconds apart, so picture 49 is due 1960000 after
        // the first. The tolerance of 1000 leaves room for containers that store times in whole
        // milliseconds.
        EXPECT_NEAR(static_cast<double>(p.mTimeUs - d.mPictures[0].mTimeUs), i * 40000.0, 1000.0) << "picture " << i;
        EXPECT_NEAR(static_cast<double>(p.mDurationUs), 40000.0, 1000.0) << "picture " << i;
    }
    EXPECT_LE(d.mPictures[0].mTimeUs, 100000);
    // Encoders pad the last block of sound; decoders skip their priming samples.
    EXPECT_NEAR(static_cast<double>(d.mSoundFrames), 2 * 44100.0, 3000.0);
    EXPECT_LE(d.mFirstSoundUs, 100000);
    // A picture near the start, one inside and the last one. The reference has no spare row, and
    // the comparison reads only width * height pixels, so the decoder's extra bytes play no part.
    for (int index : {0, 17, 49}) {
        const std::vector<uint8_t> reference = ReferencePicture(clip.mName, index);
        ASSERT_EQ(reference.size(), static_cast<size_t>(kClipWidth) * kClipHeight * 4);
        EXPECT_LE(LargestDifference(d.mPictures[static_cast<size_t>(index)].mPixels.data(), reference.data(), kClipWidth,
                                    kClipHeight),
                  2)
            << "picture " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Containers, EveryClip, testing::ValuesIn(Clips()), [](const auto& param) {
    std::string name = param.param.mName;
    // GoogleTest allows only letters, digits and underscores in these names, so clip.mp4 becomes
    // clip_mp4.
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
});

// Damaged bytes either do not open or end; a truncated movie still shows what it holds.
TEST(MovieDecoder, DamagedBytesEndWithoutHarm) {
    const std::vector<uint8_t> clip = ReadBytes(ClipPath("mpeg1.mpg"));
    // Makes sure the clip is long enough for the halving and the 4096-byte header taken below.
    ASSERT_GT(clip.size(), 20000u);
    EXPECT_FALSE(DecodeAll({}).mOpened) << "empty";
    const uint8_t noise[] = {0x13, 0x77, 0x00, 0xFF};
    EXPECT_FALSE(DecodeAll(noise).mOpened) << "four bytes of nothing";

    const Decoded half = DecodeAll(std::span(clip).first(clip.size() / 2));
    ASSERT_TRUE(half.mOpened);
    EXPECT_GT(half.mPictures.size(), 10u);
    EXPECT_LT(half.mPictures.size(), static_cast<size_t>(kClipPictures));

    // The fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        std::vector<uint8_t> damaged = clip;
        // Damage starts between byte 64 and 160, then hits one byte at steps of 1 to 300. The
        // first 64 bytes stay whole.
        for (size_t i = 64 + random() % 97; i < damaged.size(); i += 1 + random() % 300)
            damaged[i] = static_cast<uint8_t>(random());
        const Decoded d = DecodeAll(damaged);
        EXPECT_LT(d.mOutputs, 100000u) << "round " << round;
    }
    // An intact beginning followed by 200000 random bytes: the decoder can recognise the format
    // and then has to get through the noise.
    std::vector<uint8_t> headerThenNoise(clip.begin(), clip.begin() + 4096);
    for (int i = 0; i < 200000; ++i) headerThenNoise.push_back(static_cast<uint8_t>(random()));
    EXPECT_LT(DecodeAll(headerThenNoise).mOutputs, 100000u);
}

TEST(MovieDecoder, FilesOpenThroughTheBoundedSource) {
    MovieSource source;
    ASSERT_TRUE(OpenMovieFile(ClipPath("clip.mp4"), source));
    MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(std::move(source), 0));
    MoviePicture picture;
    MovieSound sound;
    // Sound may come before the first picture, so other outputs are passed over.
    while (decoder.Next(picture, sound) != MovieOutput::Picture) {
    }
    EXPECT_EQ(picture.mWidth, kClipWidth);
    EXPECT_FALSE(OpenMovieFile(ClipFolder(), source)) << "a folder is no movie file";
    EXPECT_FALSE(OpenMovieFile(ClipFolder() + "/missing.mpg", source));

    // Reads stop at the end and after the budget; seeks stay inside.
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Asking for 16 bytes gives the 10 there are, then 0 at the end. After a seek to 8 only 2 are
    // left. A spent budget gives -1 instead, so callers can tell it from the end.
    MovieSource memory = MovieSourceOfMemory(bytes);
    uint8_t out[16];
    EXPECT_EQ(ReadMovieSource(memory, out, 16), 10);
    EXPECT_EQ(ReadMovieSource(memory, out, 16), 0);
    EXPECT_FALSE(SeekMovieSource(memory, 11));
    EXPECT_FALSE(SeekMovieSource(memory, -1));
    ASSERT_TRUE(SeekMovieSource(memory, 8));
    EXPECT_EQ(ReadMovieSource(memory, out, 16), 2);
    memory.mReadBudget = 0;
    ASSERT_TRUE(SeekMovieSource(memory, 0));
    EXPECT_EQ(ReadMovieSource(memory, out, 4), -1);
}

}  // namespace
