#pragma once
// Pictures as PNG files in memory: 8-bit samples, no interlace, every filter allowed. The
// caller decides where the bytes go.

#include <cstdint>
#include <vector>

enum class PngChannels : uint8_t {
    kRgb,         // the alpha bytes are left out
    kRgba,        // the alpha bytes as they are
    kRgbaOpaque,  // every alpha byte written as 255
};

struct PngOptions {
    PngChannels mChannels = PngChannels::kRgba;
    int mLevel = -1;      // zlib compression 0..9; -1 the library's default
    bool mGamma = false;  // a gAMA chunk of 1/2.2
};

// `bgra`: width x height pixels of B, G, R, A, rows top first, pitch width x 4. False when
// libpng failed (`out` is then incomplete).
bool EncodePng(const uint8_t* bgra, int32_t width, int32_t height, const PngOptions& options, std::vector<uint8_t>& out);
