#pragma once
// A small seeded generator, so every build paints the same stars and books.

#include <cstdint>

struct Random {
    uint32_t mState = 1;
};

// Uniform in [0, 1).
float NextFloat(Random& random);
// Uniform in [low, high).
float NextRange(Random& random, float low, float high);
