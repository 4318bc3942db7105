// The WAVE chunk walker, the built-in silence and the conversion of compressed WAVE data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "sound/decoders/silence_image.h"
#include "sound/decoders/wave_conversion.h"
#include "sound/decoders/wave_file.h"
#include "wave_images.h"

namespace {

// The length of 40 matters: the cases below expect it as the data size, and the one declaring 41
// bytes overshoots it by one.
const std::vector<uint8_t> kSamples(40, 0x55);

TEST(WaveFile, WalksTheChunksAndRefusesDamagedImages) {
    // dataOffset is compared only when the image is accepted, so refused cases leave it at 0.
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        int result;
        size_t dataOffset = 0;
    };
    // The plain offset is 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the data
    // header, 44 in all. A LIST chunk of 3 bytes adds 8 + 3 and one byte of padding, giving 56. A
    // RIFF size of 36 ends just behind the data header, so the samples lie outside it and the
    // image is refused, while a size beyond the image is tolerated.
    const Case cases[] = {
        {"plain", Riff({{"fmt ", Format(1, 2, 44100, 16)}, {"data", kSamples}}), 0, 44},
        {"other chunks, an odd one padded", Riff({{"LIST", {1, 2, 3}}, {"fmt ", Format(1, 2, 44100, 16)}, {"data", kSamples}}), 0, 56},
        {"data before fmt", Riff({{"data", kSamples}, {"fmt ", Format(1, 1, 8000, 8)}}), 0, 20},
        {"RIFF size past the image", Riff({{"fmt ", Format(1, 2, 44100, 16)}, {"data", kSamples}}, "RIFF", "WAVE", 999999), 0, 44},
        {"old 14-byte format", Riff({{"fmt ", Format(1, 1, 8000, 8, 14)}, {"data", kSamples}}), 0, 42},
        {"empty", {}, -10030},
        {"not RIFF", Riff({{"fmt ", Format(1, 2, 44100, 16)}}, "RIFX"), -10040},
        {"not WAVE", Riff({{"fmt ", Format(1, 2, 44100, 16)}}, "RIFF", "AVI "), -10050},
        {"eight bytes", {'R', 'I', 'F', 'F', 4, 0, 0, 0}, -10050},
        {"no fmt", Riff({{"data", kSamples}}), -10060},
        {"fmt too short", Riff({{"fmt ", Format(1, 2, 44100, 16, 12)}, {"data", kSamples}}), -10060},
        {"fmt past the end", Riff({{"fmt ", Format(1, 2, 44100, 16), 4000}}), -10060},
        {"no data", Riff({{"fmt ", Format(1, 2, 44100, 16)}}), -10080},
        {"data past the end", Riff({{"fmt ", Format(1, 2, 44100, 16)}, {"data", kSamples, 41}}), -10080},
        {"RIFF size ends before data", Riff({{"fmt ", Format(1, 2, 44100, 16)}, {"data", kSamples}}, "RIFF", "WAVE", 36), -10080},
    };
    for (const Case& c : cases) {
        WaveImage wave;
        EXPECT_EQ(ReadWaveImage(c.image, wave), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(wave.mDataOffset, c.dataOffset) << c.what;
            EXPECT_EQ(wave.mDataSize, kSamples.size()) << c.what;
        }
        // Every shorter image is refused or read without going past its end.
        for (size_t cut = 0; cut < c.image.size(); ++cut) {
            // Each cut is a vector of exactly that length, so the declared sizes inside it no
            // longer match what is there. A cut may be accepted or refused, but an accepted one
            // must keep its data within the bytes left.
            std::vector<uint8_t> shorter(c.image.begin(), c.image.begin() + static_cast<std::ptrdiff_t>(cut));
            if (ReadWaveImage(shorter, wave) == 0) {
                EXPECT_LE(wave.mDataOffset + wave.mDataSize, cut) << c.what;
            }
        }
    }
}

TEST(WaveFile, BuiltInSilenceIsHalfASecondOfEightBitMono) {
    std::vector<uint8_t> image = SilenceImage();
    // 44 bytes of headers and 4000 samples, which at 8000 a second last 500 ms.
    ASSERT_EQ(image.size(), 4044u);
    WaveImage wave;
    ASSERT_EQ(ReadWaveImage(image, wave), 0);
    EXPECT_TRUE(WaveIsPlainPcm(wave));
    EXPECT_EQ(wave.mChannels, 1);
    EXPECT_EQ(wave.mRate, 8000u);
    EXPECT_EQ(wave.mBits, 8);
    EXPECT_EQ(wave.mDataSize, 4000u);
    // Eight-bit PCM is unsigned, so its silence is the midpoint 128 and not 0.
    for (size_t i = wave.mDataOffset; i < image.size(); ++i) ASSERT_EQ(image[i], 128);
}

TEST(WaveFile, ConversionTakesFloatAndMuLawAndTellsTheLayoutBeforeDecoding) {
    // 32-bit float stereo and mu-law mono, which libsndfile turns into 16-bit samples.
    std::vector<uint8_t> floats(8 * 4);
    // The values cover both signs, the two ends of the range and a NaN. As stereo they form four
    // frames, and value i ends up in bytes 2 * i and 2 * i + 1 of the result.
    const float values[] = {0.5f, -0.5f, 0.25f, -1.0f, std::nanf(""), 0, 1.0f, 0.125f};
    for (size_t i = 0; i < 8; ++i) std::memcpy(floats.data() + 4 * i, &values[i], 4);
    const std::vector<uint8_t> floatImage = Riff({{"fmt ", Format(3, 2, 22050, 32)}, {"data", floats}});
    std::vector<uint8_t> pcm;
    WaveConverter stereo;
    // Channels and rate are known once Open succeeds, so a caller can turn a layout down before
    // paying for ReadAll.
    ASSERT_EQ(stereo.Open(floatImage), 0);
    EXPECT_EQ(stereo.Channels(), 2);
    EXPECT_EQ(stereo.Rate(), 22050u);
    ASSERT_EQ(stereo.ReadAll(pcm), 0);
    ASSERT_EQ(pcm.size(), 16u);
    // Samples come out as little-endian 16-bit values scaled by 32768: 0.5 becomes 16384 and -1.0
    // becomes -32768. 1.0 would be 32768, which does not fit, and is held at 32767.
    EXPECT_EQ(static_cast<int16_t>(pcm[0] | pcm[1] << 8), 16384);
    EXPECT_EQ(static_cast<int16_t>(pcm[6] | pcm[7] << 8), -32768);
    EXPECT_EQ(static_cast<int16_t>(pcm[8] | pcm[9] << 8), 0) << "NaN";
    EXPECT_EQ(static_cast<int16_t>(pcm[12] | pcm[13] << 8), 32767) << "full scale";

    const std::vector<uint8_t> mulaw = {0xFF, 0x7F, 0x80, 0x00};
    const std::vector<uint8_t> mulawImage = Riff({{"fmt ", Format(7, 1, 8000, 8, 18)}, {"data", mulaw}});
    WaveConverter mono;
    ASSERT_EQ(mono.Open(mulawImage), 0);
    // `pcm` still holds the 16 bytes of the stereo result. Four mu-law bytes give 8 bytes, so the
    // size also shows that ReadAll replaces the old content instead of adding to it.
    ASSERT_EQ(mono.ReadAll(pcm), 0);
    EXPECT_EQ(pcm.size(), 8u);

    // Six channels open: whether a buffer can hold them is the caller's to decide.
    const std::vector<uint8_t> sixImage = Riff({{"fmt ", Format(1, 6, 44100, 16)}, {"data", kSamples}});
    WaveConverter six;
    ASSERT_EQ(six.Open(sixImage), 0);
    EXPECT_EQ(six.Channels(), 6);
    // The chunks are well formed and only the format tag is unknown, so the refusal comes from the
    // codec and not from the walk through the file.
    const std::vector<uint8_t> unknownImage = Riff({{"fmt ", Format(0x1234, 2, 44100, 16)}, {"data", kSamples}});
    WaveConverter unknown;
    EXPECT_EQ(unknown.Open(unknownImage), -10200) << "unknown codec";
    const std::vector<uint8_t> noise(100, 0xAB);
    WaveConverter none;
    // Bytes without a RIFF header must fail too, but no particular number is required.
    EXPECT_NE(none.Open(noise), 0);
}

}  // namespace
