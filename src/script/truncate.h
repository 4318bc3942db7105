#pragma once
// Real to integer conversion as the engine's scripts see it: toward zero. A value that no
// int64 holds (NaN, infinities, beyond +-2^63) gives the smallest int64, the answer of the
// processor instruction the engine was built around, instead of undefined behaviour.

#include <cstdint>
#include <limits>

constexpr int64_t TruncateToInt64(double v) {
    if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) return static_cast<int64_t>(v);
    return std::numeric_limits<int64_t>::min();
}
