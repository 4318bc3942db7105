#pragma once
// Compressed WAVE data (ADPCM, mu-law, A-law, float, 24-bit, ...) converted once at load to
// 16-bit PCM by libsndfile, reading the image in memory through its virtual I/O. Opening
// tells the layout of the samples, so the caller can refuse data it cannot hold before any of
// it is decoded.

#include <cstdint>
#include <span>
#include <vector>

struct sf_private_tag;

// The read position of libsndfile's callbacks over the image.
struct WaveMemory {
    std::span<const uint8_t> mBytes;
    int64_t mPosition = 0;
};

class WaveConverter {
public:
    WaveConverter() = default;
    ~WaveConverter();
    WaveConverter(const WaveConverter&) = delete;
    WaveConverter& operator=(const WaveConverter&) = delete;

    // Opens the image (which must outlive the reading): 0, or the engine's number: -10310 the
    // data cannot become PCM, -10340 the data is damaged, -10350 no memory, -10200 an unknown
    // codec or any other refusal.
    int Open(std::span<const uint8_t> image);
    // The layout of the samples after a successful Open: 16 bits, this many channels at this
    // rate.
    uint16_t Channels() const { return mChannels; }
    uint32_t Rate() const { return mRate; }
    // Decodes every sample as 16-bit little-endian signed PCM into `pcm` and closes the image:
    // 0, or -10330 decoding failed part-way, -10220 the result would be too large.
    int ReadAll(std::vector<uint8_t>& pcm);

private:
    void Close();

    WaveMemory mMemory;
    sf_private_tag* mFile = nullptr;
    uint16_t mChannels = 0;
    uint32_t mRate = 0;
};
