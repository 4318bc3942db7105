#pragma once
// Pictures for the graphics benchmarks: 1920 x 1080 B, G, R, A pixels made from smooth colour
// fields with a little noise (so that the encoders meet something like a photograph), with
// per-pixel alpha in the forms the benchmarks compare.

#include <cstdint>
#include <vector>

inline constexpr int32_t kBenchWidth = 1920;
inline constexpr int32_t kBenchHeight = 1080;

enum class AlphaContent {
    kOpaque,     // alpha 255 everywhere
    kVarying,    // every alpha value, spread over the picture
    kSprite,     // half the pixels transparent, a third opaque, the rest in between
};

std::vector<uint8_t> BenchPicture(AlphaContent alpha, uint32_t seed);

// The engine's blend tables and the installed tier (the processor's best unless
// KAVORI_CPU=plain), as start-up builds them.
void SetUpGraphicsForBench();
