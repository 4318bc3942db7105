/*
 * Combines rows of image bytes with integer arithmetic and lookup tables, mostly writing the
 * result back over the destination. Pixels are four bytes with alpha last. The pixel loops stop
 * before an incomplete pixel; the colour blends leave the destination alpha, while the merge
 * routines rewrite it. Fades are in 256ths, so 256 is full strength. The tables from state.h must
 * be filled before a routine that reads them runs.
 */
#include "graphics/primitives_plain.h"

#include <algorithm>
#include <cstring>

#include "graphics/state.h"

namespace plain {

namespace {

uint8_t Clamp255(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// floor(x * y / 255) for bytes x, y, as the alpha-union formulas read it.
int32_t MulDiv255(int32_t x, int32_t y) { return g_Lerp255Table[static_cast<size_t>(x)][static_cast<size_t>(y + 255)]; }

// The colour change of a merge kept between the destination and the source byte: with a nearly
// transparent result the division by the merged alpha magnifies the rounding of the faded
// difference, and the unbounded result would leave the byte's range.
uint8_t TowardSource(int32_t d, int32_t s, int32_t change) {
    int32_t v = d + change;
    return static_cast<uint8_t>(std::clamp(v, std::min(d, s), std::max(d, s)));
}

}  // namespace

void ClearBytes(uint8_t* dst, size_t bytes) { std::memset(dst, 0, bytes); }

void FillBytes(uint8_t* dst, size_t bytes, uint32_t value) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = static_cast<uint8_t>(value);
}

// memcpy frees dst from any alignment need; one to three bytes left at the end stay unwritten.
void FillPixels(uint8_t* dst, size_t bytes, uint32_t value) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) std::memcpy(dst + i, &value, 4);
}

void CopyBytes(uint8_t* dst, const uint8_t* src, size_t bytes) { std::memmove(dst, src, bytes); }

void LerpFixed(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    // Halving before adding drops both low bits, so 255 mixed with 255 gives 254, where LerpByte
    // would return 255.
    if (a == 128) {
        for (size_t i = 0; i < bytes; ++i) dst[i] = static_cast<uint8_t>((dst[i] >> 1) + (src[i] >> 1));
        return;
    }
    for (size_t i = 0; i < bytes; ++i) dst[i] = LerpByte(dst[i], src[i], a);
}

void AlphaOver(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        // Alpha 255 becomes 256 and yields the source exactly; alpha 0 becomes 1, which can still
        // lower a byte by one, as the shift rounds down.
        int32_t w = src[i + 3] + 1;
        for (size_t c = 0; c < 3; ++c) dst[i + c] = AlphaOverByte(dst[i + c], src[i + c], w);
    }
}

void AlphaOverFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        // With a 128 and alpha 255, k is 127, so d 100 and s 200 give 50 + 100 = 150.
        int32_t k = (a * src[i + 3]) >> 8;
        for (size_t c = 0; c < 3; ++c) dst[i + c] = AlphaOverFadeByte(dst[i + c], src[i + c], k);
    }
}

// The weights come from g_RuleWeightTable, so the two integers go unread; rule holds four bytes
// per pixel, of which the first is used.
void RuleLerp(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t, int32_t, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t w = g_RuleWeightTable[static_cast<size_t>(rule[i]) + 1];
        if (w <= 1) continue;
        // Subtracting a floored step rounds the result up: d 0, s 255, w 128 gives 128, where
        // LerpByte gives 127.
        for (size_t c = 0; c < 3; ++c) dst[i + c] = static_cast<uint8_t>(dst[i + c] - ((w * (dst[i + c] - src[i + c])) >> 8));
    }
}

void CrossFade(uint8_t* out, const uint8_t* src1, const uint8_t* src2, int32_t a, size_t bytes) {
    if (a == 128) {
        for (size_t i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>((src1[i] >> 1) + (src2[i] >> 1));
        return;
    }
    for (size_t i = 0; i < bytes; ++i) out[i] = LerpByte(src1[i], src2[i], a);
}

void AddSat(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = g_SatAddTable[static_cast<size_t>(dst[i]) + src[i]];
}

void AddSatFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    // Whole blocks of eight fade the source and then clamp, while the tail clamps the full sum and
    // then fades the change. With d 200, s 200, a 128 a block byte becomes 255 and a tail byte
    // 227, so where a run is split affects its bytes.
    const size_t blocks = bytes & ~size_t{7};
    for (size_t i = 0; i < blocks; ++i) dst[i] = Clamp255(dst[i] + ((a * src[i]) >> 8));
    for (size_t i = blocks; i < bytes; ++i) {
        int32_t d = dst[i];
        int32_t t = std::min(d + src[i], 255);
        dst[i] = static_cast<uint8_t>(d + ((a * (t - d)) >> 8));
    }
}

void AddSatAlpha(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t w = src[i + 3] + 1;
        for (size_t c = 0; c < 3; ++c) dst[i + c] = AddSatAlphaByte(dst[i + c], src[i + c], w);
    }
}

void AddSatAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t w = (a * src[i + 3] + a) >> 8;
        for (size_t c = 0; c < 3; ++c) dst[i + c] = AddSatAlphaByte(dst[i + c], src[i + c], w);
    }
}

void SubSat(uint8_t* dst, const uint8_t* src, size_t bytes) {
    // Source minus destination, not the reverse; the offset 255 keeps the index in 0..510, and
    // differences below zero read as 0.
    for (size_t i = 0; i < bytes; ++i) dst[i] = g_SatSubTable[static_cast<size_t>(src[i] - dst[i] + 255)];
}

void MultiplyBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    // The last one to three bytes read the table, which divides by 255 instead of 256: d 254, s 2
    // gives 2 in a group and 1 from the table.
    const size_t groups = bytes & ~size_t{3};
    for (size_t i = 0; i < groups; ++i) dst[i] = MultiplyByte(dst[i], src[i]);
    for (size_t i = groups; i < bytes; ++i) dst[i] = g_MulTable[src[i]][dst[i]];
}

void ScreenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    const size_t blocks = bytes & ~size_t{7};
    for (size_t i = 0; i < blocks; ++i) dst[i] = ScreenByte(dst[i], src[i]);
    for (size_t i = blocks; i < bytes; ++i) dst[i] = g_ScreenTable[src[i]][dst[i]];
}

void ScreenFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        int32_t d = dst[i];
        dst[i] = static_cast<uint8_t>(d + ((a * (g_ScreenTable[src[i]][dst[i]] - d)) >> 8));
    }
}

void LightenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = g_LightenTable[src[i]][dst[i]];
}

void DarkenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = g_DarkenTable[src[i]][dst[i]];
}

void LinearBurnBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = Clamp255(src[i] + dst[i] - 255);
}

void LinearLightBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = Clamp255(2 * src[i] + dst[i] - 256);
}

// Reads 2 * outPixels pixels from each of two rows srcPitchPixels apart, and averages alpha like
// the colours, rounding down.
void Shrink2x2(uint8_t* out, const uint8_t* src, size_t srcPitchPixels, size_t outPixels) {
    const uint8_t* below = src + srcPitchPixels * 4;
    for (size_t i = 0; i < outPixels; ++i)
        for (size_t c = 0; c < 4; ++c) {
            size_t at = i * 8 + c;
            out[i * 4 + c] = static_cast<uint8_t>((src[at] + src[at + 4] + below[at] + below[at + 4]) >> 2);
        }
}

void MergeAlpha(uint8_t* dst, const uint8_t* src, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t da = dst[i + 3], sa = src[i + 3];
        int32_t merged = da + sa - MulDiv255(da, sa);
        // merged is never below sa, so w stays within 256. Alphas 128 and 128 merge to 192 and
        // give w 170; destination alpha 0 under a visible source gives 256, the source colour
        // itself; two zero alphas read the zero row and keep the colour.
        int32_t w = g_AlphaDivTable[static_cast<size_t>(merged)][static_cast<size_t>(sa)];
        for (size_t c = 0; c < 3; ++c) dst[i + c] = LerpByte(dst[i + c], src[i + c], w);
        dst[i + 3] = static_cast<uint8_t>(merged);
    }
}

void MergeAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t da = dst[i + 3], sa = src[i + 3];
        // Only the added coverage is faded. Destination alpha 0, source alpha 255 and a 127 give
        // merged 126 and a table entry of 518; their product with a, 65786, is one the cap below
        // catches.
        int32_t merged = da + ((a * (sa - MulDiv255(da, sa))) >> 8);
        // Capped at one: the weight passes it when the destination is nearly transparent, and
        // the colour would then overshoot the source and leave the byte's range.
        int32_t w = std::min(a * g_AlphaDivTable[static_cast<size_t>(merged)][static_cast<size_t>(sa)], 65536);
        for (size_t c = 0; c < 3; ++c) {
            int32_t d = dst[i + c];
            dst[i + c] = static_cast<uint8_t>(d + (((src[i + c] - d) * w) >> 16));
        }
        dst[i + 3] = static_cast<uint8_t>(merged);
    }
}

void MergeAlphaDestFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        // The fade must come first, since MergeAlpha reads this alpha as the destination's
        // coverage.
        dst[i + 3] = static_cast<uint8_t>((a * dst[i + 3]) >> 8);
        MergeAlpha(dst + i, src + i, 4);
    }
}

void MergeAlphaTwoFade(uint8_t* dst, const uint8_t* src, int32_t a, int32_t b, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t sa = src[i + 3];
        int32_t t = (a * dst[i + 3]) >> 8;
        int32_t merged = t + ((b * (sa - ((t * (sa + 1)) >> 8))) >> 8);
        for (size_t c = 0; c < 3; ++c) {
            int32_t d = dst[i + c], s = src[i + c];
            // The added one avoids dividing by zero when merged is 0. With destination alpha 0,
            // source alpha 255, b 1, d 10 and s 5, merged is 0 and the change -255, which
            // TowardSource stops at 5.
            dst[i + c] = TowardSource(d, s, (sa * (((s - d) * b) >> 8)) / (merged + 1));
        }
        dst[i + 3] = static_cast<uint8_t>(merged);
    }
}

}  // namespace plain
