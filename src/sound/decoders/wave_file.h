#pragma once
// RIFF WAVE images in memory: our own chunk walker with the engine's error numbers. The walker
// never reads outside the image; a chunk the engine needs whose size runs past the image is
// refused like a missing one.

#include <cstddef>
#include <cstdint>
#include <span>

struct WaveImage {
    uint16_t mFormatTag = 0;
    uint16_t mChannels = 0;
    uint32_t mRate = 0;
    uint16_t mBlockAlign = 0;
    uint16_t mBits = 0;
    size_t mDataOffset = 0;  // of the "data" chunk's bytes inside the image
    size_t mDataSize = 0;
};

inline constexpr uint16_t kWaveFormatPcm = 1;

// 0, or the engine's negative number: -10030 an empty image, -10040 not RIFF, -10050 not WAVE,
// -10060 no complete "fmt " chunk, -10080 no complete "data" chunk.
int ReadWaveImage(std::span<const uint8_t> image, WaveImage& wave);

// True when the samples can go to a sound buffer as they are: PCM, 8 or 16 bits, mono or stereo.
bool WaveIsPlainPcm(const WaveImage& wave);
