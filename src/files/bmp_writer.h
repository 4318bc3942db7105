#pragma once
// A picture as a Windows bitmap file: 24 bits, rows bottom-up, each padded to four bytes; the
// alpha channel is dropped.

#include <cstdint>
#include <vector>

// `bgra`: width x height pixels of B, G, R, A, rows top first, pitch width x 4.
std::vector<uint8_t> EncodeBmp(const uint8_t* bgra, int32_t width, int32_t height);
