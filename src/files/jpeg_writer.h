#pragma once
// A picture as a baseline JPEG file of three components (R, G, B).

#include <cstdint>
#include <vector>

// `bgra`: width x height pixels of B, G, R, A, rows top first, pitch width x 4; `quality`
// 1..100. False when libjpeg failed.
bool EncodeJpeg(const uint8_t* bgra, int32_t width, int32_t height, int quality, std::vector<uint8_t>& out);
