// Compiled with AVX2 enabled; the benchmark calls it only where the processor has AVX2.
#include "early_out_kernel.h"

#include <immintrin.h>

namespace {

// (d * (256 - w) + s * w) >> 8 in 16-bit lanes.
__m256i Mix(__m256i d, __m256i s, __m256i w) {
    const __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    // With w from 0 to 256 the sum is at most 255 * 256 = 65280, which fits an unsigned 16-bit
    // lane. The shift must be logical, since sums above 32767 have the top bit set.
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d, inverse), _mm256_mullo_epi16(s, w)), 8);
}

// Copies each pixel's alpha word over its four channels and adds 1, so alpha 255 gives weight 256
// and Mix returns the source exactly.
__m256i SpreadAlphaPlusOne(__m256i s16) {
    return _mm256_add_epi16(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF), _mm256_set1_epi16(1));
}

}  // namespace

void EarlyOutOverRow(uint8_t* dst, const uint8_t* src, int32_t opacity, size_t bytes) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_set1_epi16(static_cast<int16_t>(opacity));
    const bool full = opacity >= 256;
    for (size_t i = 0; i + 32 <= bytes; i += 32) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm256_testz_si256(s, alpha)) continue;
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const bool opaque = _mm256_testc_si256(s, alpha) != 0;
        if (opaque && full) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
        // For an opaque pixel (a * 256) >> 8 is a, so the opacity itself serves as the weight.
        __m256i wl = a, wh = a;
        if (!opaque) {
            wl = SpreadAlphaPlusOne(sl);
            wh = SpreadAlphaPlusOne(sh);
            // At opacity 256 the product 256 * 256 would wrap to 0 in 16 bits. Below that, alpha
            // 127 at opacity 128 gives (128 * 128) >> 8 = 64.
            if (!full) {
                wl = _mm256_srli_epi16(_mm256_mullo_epi16(wl, a), 8);
                wh = _mm256_srli_epi16(_mm256_mullo_epi16(wh, a), 8);
            }
        }
        const __m256i lo = Mix(_mm256_unpacklo_epi8(d, zero), sl, wl);
        const __m256i hi = Mix(_mm256_unpackhi_epi8(d, zero), sh, wh);
        // Unpacking and packing both work within 128-bit halves, so the pixels come back in their
        // original order.
        _mm256_storeu_si256(out, _mm256_packus_epi16(lo, hi));
    }
}
