/*
 * Precomputes the lookups that smoothed glyph drawing uses to turn clear bits into opacity.
 */
#include "text/coverage_tables.h"

#include <algorithm>

#include "text/state.h"

namespace {

uint16_t ZeroBits(unsigned nibble) {
    uint16_t zeros = 0;
    for (int bit = 0; bit < 4; ++bit) zeros += ((nibble >> bit) & 1) == 0;
    return zeros;
}

}  // namespace

void BuildCoverageTables() {
    // The high byte counts the left nibble's clear bits, the low byte the right's: 0xF0 gives 4.
    for (unsigned b = 0; b < 256; ++b)
        g_CoverageTable[b] = static_cast<uint16_t>(ZeroBits(b & 0xF) + 256 * ZeroBits(b >> 4));
    // 14 clear bits give 252; from 15 on the value is capped at 255.
    for (int n = 0; n < 32; ++n) g_CoverageAlpha[n] = static_cast<uint8_t>(std::min(18 * n, 255));
}
