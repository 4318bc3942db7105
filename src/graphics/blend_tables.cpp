/*
 * Fills the global tables that replace per-pixel arithmetic. The blend modes' tables are indexed
 * by source s, then destination d. Integer division cuts fractions off, so the exact form and
 * order of a formula decide the stored bytes. FillTable keeps only the low byte of a result, so a
 * formula has to stay within 0..255 itself.
 */
#include "graphics/blend_tables.h"

#include <algorithm>
#include <cmath>

#include "graphics/state.h"

namespace {

int32_t Clamp255(int32_t v) { return std::clamp(v, 0, 255); }

// Fills a 256 x 256 table from its entry formula of (source, destination).
template <class Entry>
void FillTable(ByteTable& table, Entry entry) {
    for (int32_t s = 0; s < 256; ++s)
        for (int32_t d = 0; d < 256; ++d) table[static_cast<size_t>(s)][static_cast<size_t>(d)] = static_cast<uint8_t>(entry(s, d));
}

int32_t Overlay(int32_t s, int32_t d) {
    if (d < 128) return 2 * s * d / 255;
    // The formula below would give -1 for s 0 and d 128, stored as 255.
    if (d == 128) return s;
    return s * (512 - 2 * d) / 255 + 2 * d - 257;
}

int32_t SoftLight(int32_t s, int32_t d) {
    const double root = std::sqrt(static_cast<double>(256 - d));
    int32_t entry;
    if (s < 128) {
        int32_t f = static_cast<int32_t>(16384.0 - root);
        entry = d + (((s - 128) * f) >> 15);
    } else if (d <= 32) {
        int32_t f = static_cast<int32_t>(16384.0 - (768 - 8 * d) * root);
        entry = d + (((s - 128) * f) >> 15);
    } else {
        int32_t f = static_cast<int32_t>(16384.0 - root);
        entry = d + (((s - 128) * f) >> 16);
    }
    // A dark result can fall below zero: s 0 and d 10 give -54 before this.
    return Clamp255(entry);
}

int32_t VividLight(int32_t s, int32_t d) {
    // Zero and 255 are handled apart because the divisors 2 * s and 510 - 2 * s would be zero.
    if (s == 0) return 0;
    if (s < 128) return std::max(0, (510 * s - 65025 + 255 * d) / (2 * s));
    if (s < 255) return std::min(255, 255 * d / (510 - 2 * s));
    return 255;
}

}  // namespace

void BuildLerpTables() {
    for (int32_t a = 0; a <= 256; ++a)
        for (int32_t j = 0; j < 512; ++j) {
            // The index j is a difference plus 255. For a 255 and a difference of 100 this table
            // holds 99, the next one 100.
            g_Lerp256Table[static_cast<size_t>(a)][static_cast<size_t>(j)] = static_cast<int16_t>(a * (j - 255) / 256);
            g_Lerp255Table[static_cast<size_t>(a)][static_cast<size_t>(j)] = static_cast<int16_t>(a * (j - 255) / 255);
        }
    FillTable(g_MulTable2, [](int32_t s, int32_t d) { return s * d / 255; });
}

void BuildLookupTables() {
    // Row 0 is zero to avoid the division; the largest entry, 256 * 255 / 1, is 65280 and fits 16
    // bits.
    for (size_t a = 0; a < 256; ++a)
        for (size_t x = 0; x < 256; ++x)
            g_AlphaDivTable[a][x] = static_cast<uint16_t>(a == 0 ? 0 : 256 * x / a);
    for (int32_t i = 0; i < 511; ++i) {
        g_SatAddTable[static_cast<size_t>(i)] = static_cast<uint8_t>(std::min(i, 255));
        g_SatSubTable[static_cast<size_t>(i)] = static_cast<uint8_t>(std::max(i - 255, 0));
    }
    FillTable(g_MulTable, [](int32_t s, int32_t d) { return s * d / 255; });
    FillTable(g_DivTable, [](int32_t s, int32_t d) { return d == 0 ? (s == 0 ? 0 : 255) : std::min(255, 255 * s / d); });
    FillTable(g_ScreenTable, [](int32_t s, int32_t d) { return s + d - s * d / 255; });
    FillTable(g_LightenTable, [](int32_t s, int32_t d) { return std::max(s, d); });
    FillTable(g_DarkenTable, [](int32_t s, int32_t d) { return std::min(s, d); });
    FillTable(g_DiffTable, [](int32_t s, int32_t d) { return std::abs(s - d); });
    // The quotient is cut before it is doubled: s 100 and d 50 give 150 - 2 * 19 = 112, not 111.
    FillTable(g_ExclusionTable, [](int32_t s, int32_t d) { return s + d - 2 * (s * d / 255); });
    FillTable(g_OverlayTable, Overlay);
    // The divisor 256 - s is at least 1.
    FillTable(g_DodgeTable, [](int32_t s, int32_t d) { return std::min(255, 256 * d / (256 - s)); });
    FillTable(g_BurnTable, [](int32_t s, int32_t d) { return std::max(0, 255 - 256 * (255 - d) / (s + 1)); });
    FillTable(g_LinearBurnTable, [](int32_t s, int32_t d) { return Clamp255(s + d - 255); });
    FillTable(g_HardLightTable, [](int32_t s, int32_t d) { return Overlay(d, s); });
    FillTable(g_SoftLightTable, SoftLight);
    FillTable(g_VividLightTable, VividLight);
    FillTable(g_LinearLightTable, [](int32_t s, int32_t d) { return Clamp255(2 * s + d - 256); });
    FillTable(g_PinLightTable, [](int32_t s, int32_t d) { return s < 128 ? std::min(d, 2 * s) : std::max(d, 2 * s - 255); });
}
