#pragma once
// Pictures as baseline JPEG files: three components (R, G, B) from B, G, R, A pixels, or one
// (grey) from a byte per pixel.

#include <cstdint>
#include <vector>

// `bgra`: width x height pixels of B, G, R, A, rows top first, pitch width x 4; `quality`
// 1..100. False when libjpeg failed.
bool EncodeJpeg(const uint8_t* bgra, int32_t width, int32_t height, int quality, std::vector<uint8_t>& out);
// `grey`: width x height bytes, rows top first, pitch width.
bool EncodeGreyJpeg(const uint8_t* grey, int32_t width, int32_t height, int quality, std::vector<uint8_t>& out);
