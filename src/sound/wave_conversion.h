#pragma once
// Compressed WAVE data (ADPCM, mu-law, A-law, float, 24-bit, ...) converted once at load to
// 16-bit PCM by libsndfile, reading the image in memory through its virtual I/O.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/audio.h"

// 0 with the samples and their format, or the engine's number: -10310 the data cannot become
// PCM a sound buffer can hold, -10340 the data is damaged, -10350 no memory, -10330 decoding
// failed part-way, -10220 the result would be too large, -10200 an unknown codec or any other
// refusal.
int ConvertWaveToPcm(std::span<const uint8_t> image, std::vector<uint8_t>& pcm, audio::PcmFormat& format);
