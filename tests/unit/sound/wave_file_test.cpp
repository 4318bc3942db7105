/*
 * Builds small WAVE images in memory and checks how they are parsed, what the built-in silence
 * holds, and how other sample formats become 16-bit PCM. Riff joins chunks into an image and
 * Format fills in a "fmt " body; both can produce sizes that contradict the content, which is how
 * the damaged cases are made. ReadWaveImage only locates the samples, while ConvertWaveToPcm also
 * decodes them, and both return 0 or a negative error code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "sound/silence_image.h"
#include "sound/wave_conversion.h"
#include "sound/wave_file.h"

namespace {

struct Chunk {
    std::string id;
    std::vector<uint8_t> body;
    int64_t sizeOverride = -1;  // a stored size that differs from the body
};

// Lays out the 12-byte header, then an 8-byte header and body for each chunk. An odd body gets the
// padding byte RIFF requires, unless its size is overridden. A riffSize of -1 stores the true
// length less the 8 bytes of "RIFF" and the size field itself.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks, const char* riff = "RIFF", const char* form = "WAVE",
                          int64_t riffSize = -1) {
    std::vector<uint8_t> out(12);
    std::memcpy(out.data(), riff, 4);
    std::memcpy(out.data() + 8, form, 4);
    for (const Chunk& c : chunks) {
        size_t at = out.size();
        out.resize(at + 8);
        std::memcpy(out.data() + at, c.id.data(), 4);
        StoreLe32(out.data() + at + 4, static_cast<uint32_t>(c.sizeOverride >= 0 ? c.sizeOverride : static_cast<int64_t>(c.body.size())));
        out.insert(out.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2 != 0 && c.sizeOverride < 0) out.push_back(0);
    }
    StoreLe32(out.data() + 4, static_cast<uint32_t>(riffSize >= 0 ? riffSize : static_cast<int64_t>(out.size() - 8)));
    return out;
}

// A "fmt " chunk body cut to `size` bytes.
std::vector<uint8_t> Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t size = 16) {
    // At least 16 bytes are allocated so that the stores below stay inside even when a shorter
    // body is wanted; the final resize cuts it, or adds zeros. A size of 18 thus ends in a zero
    // extension length.
    std::vector<uint8_t> f(std::max<size_t>(size, 16));
    StoreLe16(f.data(), tag);
    StoreLe16(f.data() + 2, channels);
    StoreLe32(f.data() + 4, rate);
    StoreLe32(f.data() + 8, rate * channels * bits / 8);
    StoreLe16(f.data() + 12, static_cast<uint16_t>(channels * bits / 8));
    StoreLe16(f.data() + 14, bits);
    f.resize(size);
    return f;
}

const std::vector<uint8_t> kSamples(40, 0x55);

TEST(WaveFile, WalksTheChunksAndRefusesDamagedImages) {
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
        int result;
        size_t dataOffset = 0;
    };
    // Offsets follow from the layout: plain is 12 + (8 + 16) + 8 = 44, and a LIST of 3 bytes adds
    // 8 + 3 + 1 of padding for 56. A RIFF size beyond the image is tolerated, but one of 36 ends
    // at byte 44, where the samples would begin, so the data chunk no longer fits.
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
            // The shortened copy keeps its old RIFF size, which is not a reason for refusal by
            // itself, so the reader has to check the chunks against the real length.
            std::vector<uint8_t> shorter(c.image.begin(), c.image.begin() + static_cast<std::ptrdiff_t>(cut));
            if (ReadWaveImage(shorter, wave) == 0) {
                EXPECT_LE(wave.mDataOffset + wave.mDataSize, cut) << c.what;
            }
        }
    }
}

TEST(WaveFile, BuiltInSilenceIsHalfASecondOfEightBitMono) {
    std::vector<uint8_t> image = SilenceImage();
    // 44 bytes of headers and 4000 one-byte samples, half a second at 8000 Hz. Eight-bit WAVE
    // samples are unsigned, so silence is 128 and not 0.
    ASSERT_EQ(image.size(), 4044u);
    WaveImage wave;
    ASSERT_EQ(ReadWaveImage(image, wave), 0);
    EXPECT_TRUE(WaveIsPlainPcm(wave));
    EXPECT_EQ(wave.mChannels, 1);
    EXPECT_EQ(wave.mRate, 8000u);
    EXPECT_EQ(wave.mBits, 8);
    EXPECT_EQ(wave.mDataSize, 4000u);
    for (size_t i = wave.mDataOffset; i < image.size(); ++i) ASSERT_EQ(image[i], 128);
}

TEST(WaveFile, ConversionTakesFloatAndMuLawButNotWhatNoBufferHolds) {
    // 32-bit float stereo and mu-law mono, which libsndfile turns into 16-bit samples.
    std::vector<uint8_t> floats(8 * 4);
    const float values[] = {0.5f, -0.5f, 0.25f, -1.0f, std::nanf(""), 0, 1.0f, 0.125f};
    for (size_t i = 0; i < 8; ++i) std::memcpy(floats.data() + 4 * i, &values[i], 4);
    std::vector<uint8_t> pcm;
    audio::PcmFormat format;
    // Four stereo frames give 8 samples of 2 bytes. Samples scale by 32768, so 0.5 becomes 16384
    // and -1.0 becomes -32768, but 1.0 would be 32768 and is held at 32767. NaN has no integer
    // value and must come out as silence. The checks join two bytes, low one first, so pcm[6]
    // starts the fourth sample.
    ASSERT_EQ(ConvertWaveToPcm(Riff({{"fmt ", Format(3, 2, 22050, 32)}, {"data", floats}}), pcm, format), 0);
    EXPECT_EQ(format.mChannels, 2);
    EXPECT_EQ(format.mBits, 16);
    EXPECT_EQ(format.mRate, 22050u);
    ASSERT_EQ(pcm.size(), 16u);
    EXPECT_EQ(static_cast<int16_t>(pcm[0] | pcm[1] << 8), 16384);
    EXPECT_EQ(static_cast<int16_t>(pcm[6] | pcm[7] << 8), -32768);
    EXPECT_EQ(static_cast<int16_t>(pcm[8] | pcm[9] << 8), 0) << "NaN";
    EXPECT_EQ(static_cast<int16_t>(pcm[12] | pcm[13] << 8), 32767) << "full scale";

    std::vector<uint8_t> mulaw = {0xFF, 0x7F, 0x80, 0x00};
    // Mu-law stores one byte per sample, so 4 bytes expand to 8.
    ASSERT_EQ(ConvertWaveToPcm(Riff({{"fmt ", Format(7, 1, 8000, 8, 18)}, {"data", mulaw}}), pcm, format), 0);
    EXPECT_EQ(pcm.size(), 8u);

    // Plain PCM is still refused when it has more channels than a buffer takes, with a code
    // different from that of an unknown codec.
    EXPECT_EQ(ConvertWaveToPcm(Riff({{"fmt ", Format(1, 6, 44100, 16)}, {"data", kSamples}}), pcm, format), -10310)
        << "six channels";
    EXPECT_EQ(ConvertWaveToPcm(Riff({{"fmt ", Format(0x1234, 2, 44100, 16)}, {"data", kSamples}}), pcm, format), -10200)
        << "unknown codec";
    EXPECT_NE(ConvertWaveToPcm(std::vector<uint8_t>(100, 0xAB), pcm, format), 0);
}

}  // namespace
