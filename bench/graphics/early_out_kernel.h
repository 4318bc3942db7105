#pragma once
// A straight-alpha "over" row in AVX2 that does as little as a sprite allows: eight pixels at a
// time, a fully transparent group skipped without touching the destination, a fully opaque one
// copied (at full opacity) or mixed at the one weight, the rest mixed with their own weights
// (w = sa + 1, at partial opacity w = (a * (sa + 1)) >> 8), any tail left as it is. It is the
// speed the engine's sprite kernels are measured against, not a form of their bytes. Call only
// on a processor that has AVX2.

#include <cstddef>
#include <cstdint>

void EarlyOutOverRow(uint8_t* dst, const uint8_t* src, int32_t opacity, size_t bytes);
