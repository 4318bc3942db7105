#include "random_numbers.h"

float NextFloat(Random& random) {
    // xorshift32: small, fast and the same on every machine.
    uint32_t x = random.mState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    random.mState = x;
    return static_cast<float>(x >> 8) / 16777216.0f;
}

float NextRange(Random& random, float low, float high) { return low + (high - low) * NextFloat(random); }
