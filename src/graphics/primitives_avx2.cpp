// Compiled with AVX2 enabled and installed only on processors that have it. Everything here
// stays in this unit (see vector_kernels.h), so no AVX2 code reaches the other tiers.
#include <immintrin.h>

#include "graphics/primitives_plain.h"
#include "graphics/vector_kernels.h"
#include "graphics/vector_tier.h"

namespace {

struct V256 {
    using Reg = __m256i;
    static constexpr size_t kBytes = 32;

    static Reg Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(uint8_t* p, Reg v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static Reg Set8(uint8_t v) { return _mm256_set1_epi8(static_cast<char>(v)); }
    static Reg Set16(int16_t v) { return _mm256_set1_epi16(v); }
    static Reg Set32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    // Widening and packing both work within each 128-bit half, so a round trip keeps the order.
    static Reg Lo8To16(Reg v) { return _mm256_unpacklo_epi8(v, _mm256_setzero_si256()); }
    static Reg Hi8To16(Reg v) { return _mm256_unpackhi_epi8(v, _mm256_setzero_si256()); }
    // Bytes into the high byte of each 16-bit lane: x << 8.
    static Reg Lo8To16High(Reg v) { return _mm256_unpacklo_epi8(_mm256_setzero_si256(), v); }
    static Reg Hi8To16High(Reg v) { return _mm256_unpackhi_epi8(_mm256_setzero_si256(), v); }
    static Reg MulHi16(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }
    static Reg Pack16To8(Reg lo, Reg hi) { return _mm256_packus_epi16(lo, hi); }
    static Reg Add16(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
    static Reg Sub16(Reg a, Reg b) { return _mm256_sub_epi16(a, b); }
    static Reg Mul16(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
    static Reg Srl16_8(Reg a) { return _mm256_srli_epi16(a, 8); }
    static Reg Min16(Reg a, Reg b) { return _mm256_min_epi16(a, b); }
    static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
    static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
    static Reg AndNot(Reg mask, Reg b) { return _mm256_andnot_si256(mask, b); }
    static Reg Avg8(Reg a, Reg b) { return _mm256_avg_epu8(a, b); }
    static Reg Max8(Reg a, Reg b) { return _mm256_max_epu8(a, b); }
    static Reg Min8(Reg a, Reg b) { return _mm256_min_epu8(a, b); }
    static Reg AddSat8(Reg a, Reg b) { return _mm256_adds_epu8(a, b); }
    static Reg SubSat8(Reg a, Reg b) { return _mm256_subs_epu8(a, b); }
    static Reg CmpEq8(Reg a, Reg b) { return _mm256_cmpeq_epi8(a, b); }
    static Reg ColourWithAlphaOf(Reg colour, Reg alpha) {
        return _mm256_blendv_epi8(colour, alpha, Set32(0xFF000000u));
    }
    // Bytes 6 and 7 (the alpha lane) of each 8-byte pixel copied into its four lanes.
    static Reg SpreadAlpha16(Reg v) {
        const Reg lanes = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6, 7,
                                           14, 15, 14, 15, 14, 15, 14, 15);
        return _mm256_shuffle_epi8(v, lanes);
    }
    // Every alpha bit set (testc: no bit of the mask clear in v), or none (testz).
    static bool AllAlphaOpaque(Reg v) { return _mm256_testc_si256(v, Set32(0xFF000000u)) != 0; }
    static bool AllAlphaZero(Reg v) { return _mm256_testz_si256(v, Set32(0xFF000000u)) != 0; }
    static Reg EvenPixels(Reg a, Reg b) {
        __m256 even = _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0));
        return _mm256_permute4x64_epi64(_mm256_castps_si256(even), _MM_SHUFFLE(3, 1, 2, 0));
    }
    static Reg OddPixels(Reg a, Reg b) {
        __m256 odd = _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1));
        return _mm256_permute4x64_epi64(_mm256_castps_si256(odd), _MM_SHUFFLE(3, 1, 2, 0));
    }
};

namespace vk = vector_kernels;

}  // namespace

const PrimitiveTable& Avx2Primitives() {
    // Built on first use from the SSE2 table, which holds the slots without a wider form.
    static const PrimitiveTable table = [] {
        // Works on a copy, so the SSE2 table itself stays unchanged; slots not assigned below,
        // such as mCopyBytes and mRuleLerp, keep its routines.
        PrimitiveTable t = Sse2Primitives();
        t.mFillBytes = vk::FillBytes<V256>;
        t.mFillPixels = vk::FillPixels<V256>;
        t.mLerpFixed = vk::LerpFixed<V256>;
        t.mAlphaOver = vk::AlphaOver<V256>;
        t.mAlphaOverFade = vk::AlphaOverFade<V256>;
        t.mCrossFade = vk::CrossFade<V256>;
        t.mAddSatAlpha = vk::AddSatAlpha<V256>;
        t.mAddSatAlphaFade = vk::AddSatAlphaFade<V256>;
        t.mMultiplyBytes = vk::MultiplyBytes<V256>;
        t.mScreenBytes = vk::ScreenBytes<V256>;
        t.mLightenBytes = vk::LightenBytes<V256>;
        t.mDarkenBytes = vk::DarkenBytes<V256>;
        t.mShrink2x2 = vk::Shrink2x2<V256>;
        return t;
    }();
    return table;
}

// Here the whole set comes from the 32-byte form, built once on the first call.
// VectorBlendRowsForCpu checks for AVX2 before calling it.
const VectorBlendRows& Avx2BlendRows() {
    static const VectorBlendRows rows = vk::BlendRows<V256>();
    return rows;
}
