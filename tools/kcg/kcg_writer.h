#pragma once
// Writing the engine's KCG image files (layout in src/graphics/codec/kcg_format.h): the pixels
// as they are, or split into two zlib streams that two workers inflate at once.

#include <cstdint>
#include <vector>

enum class KcgStorage {
    kStored,  // storage 0: the pixels follow the header
    kSplit,   // storage 1: the first half of the rows, then the rest, each a zlib stream
};

// The whole file for width x height pixels in B, G, R, A order, rows top first. Empty when the
// size is outside 1..8192 or zlib fails.
std::vector<uint8_t> EncodeKcg(const uint8_t* bgra, int32_t width, int32_t height, KcgStorage storage, int level = 6);
