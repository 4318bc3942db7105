#pragma once
// A picture as a PNG file: 8-bit RGBA, no interlace, every filter allowed, gamma 1/2.2.

#include <cstdint>
#include <vector>

// `bgra`: width x height pixels of B, G, R, A, rows top first, pitch width x 4. Without
// `hasAlpha` every pixel is written opaque. `level`: zlib compression 0..9. False when libpng
// failed (`out` is then incomplete).
bool EncodePng(const uint8_t* bgra, int32_t width, int32_t height, bool hasAlpha, int level, std::vector<uint8_t>& out);
