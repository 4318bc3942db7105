/*
 * Builds the 16-byte tier of the row primitives. V128 gives the SSE2 intrinsics the names that the
 * kernel templates call, and those templates, instantiated over it, replace entries in a copy of
 * the plain table. The rule-steered lerp is written out here and reads its per-pixel weights from
 * g_RuleWeightTable, so BuildRuleWeights has to run before it. Nothing is installed here: the two
 * functions at the end only hand out the finished tables.
 */
#include <emmintrin.h>

#include "graphics/primitives_plain.h"
#include "graphics/state.h"
#include "graphics/vector_kernels.h"
#include "graphics/vector_tier.h"

namespace {

struct V128 {
    using Reg = __m128i;
    static constexpr size_t kBytes = 16;

    // Unaligned loads and stores, since a row may start at any address; the aligned forms fault
    // off a 16-byte boundary.
    static Reg Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint8_t* p, Reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static Reg Set8(uint8_t v) { return _mm_set1_epi8(static_cast<char>(v)); }
    static Reg Set16(int16_t v) { return _mm_set1_epi16(v); }
    static Reg Set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static Reg Lo8To16(Reg v) { return _mm_unpacklo_epi8(v, _mm_setzero_si128()); }
    static Reg Hi8To16(Reg v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }
    // Bytes into the high byte of each 16-bit lane: x << 8.
    static Reg Lo8To16High(Reg v) { return _mm_unpacklo_epi8(_mm_setzero_si128(), v); }
    static Reg Hi8To16High(Reg v) { return _mm_unpackhi_epi8(_mm_setzero_si128(), v); }
    // The multiply has to be unsigned: a byte of 128 or more widened into the high half, such as
    // 200 << 8 = 51200, would be negative as a signed lane.
    static Reg MulHi16(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }
    // Reads its lanes as signed and clamps them to 0..255, so a lane of 0x8000 or more would pack
    // to 0.
    static Reg Pack16To8(Reg lo, Reg hi) { return _mm_packus_epi16(lo, hi); }
    static Reg Add16(Reg a, Reg b) { return _mm_add_epi16(a, b); }
    static Reg Sub16(Reg a, Reg b) { return _mm_sub_epi16(a, b); }
    static Reg Mul16(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
    static Reg Srl16_8(Reg a) { return _mm_srli_epi16(a, 8); }
    // A signed comparison, which is enough for the sum of two bytes, at most 510.
    static Reg Min16(Reg a, Reg b) { return _mm_min_epi16(a, b); }
    static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
    static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
    // The first operand is the one inverted: (~mask) & b.
    static Reg AndNot(Reg mask, Reg b) { return _mm_andnot_si128(mask, b); }
    static Reg Avg8(Reg a, Reg b) { return _mm_avg_epu8(a, b); }
    static Reg Max8(Reg a, Reg b) { return _mm_max_epu8(a, b); }
    static Reg Min8(Reg a, Reg b) { return _mm_min_epu8(a, b); }
    static Reg AddSat8(Reg a, Reg b) { return _mm_adds_epu8(a, b); }
    static Reg SubSat8(Reg a, Reg b) { return _mm_subs_epu8(a, b); }
    static Reg CmpEq8(Reg a, Reg b) { return _mm_cmpeq_epi8(a, b); }
    // The colour bytes of one register with the alpha bytes of another.
    static Reg ColourWithAlphaOf(Reg colour, Reg alpha) {
        // Alpha is the fourth byte of a pixel in memory, hence the top byte of a little-endian
        // 32-bit lane.
        const Reg mask = Set32(0xFF000000u);
        return _mm_or_si128(_mm_andnot_si128(mask, colour), _mm_and_si128(mask, alpha));
    }
    // Each pixel's alpha lane copied into its four lanes (16-bit lanes, two pixels).
    static Reg SpreadAlpha16(Reg v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }
    // The mask has one bit per byte, so 0xFFFF means that all four pixels matched.
    static bool AllAlphaOpaque(Reg v) {
        const Reg alpha = Set32(0xFF000000u);
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), alpha)) == 0xFFFF;
    }
    static bool AllAlphaZero(Reg v) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, Set32(0xFF000000u)), _mm_setzero_si128())) == 0xFFFF;
    }
    // Yields a0, a2, b0, b2, so the pixels stay in row order; the casts change only the type, not
    // the bits.
    static Reg EvenPixels(Reg a, Reg b) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    }
    static Reg OddPixels(Reg a, Reg b) {
        return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    }
};

// The rule weight of a pixel as the blend uses it: weights of one or less leave the pixel, which
// the weight 0 does in the form below.
int16_t RuleWeight(uint8_t r) {
    // Weight 1 has to become 0 here: with d = 10 and s = 200 the blend below would give (10 * 255
    // + 200 + 255) >> 8 = 11 instead of 10. Clamping before the cast also keeps large negative
    // weights from being cut to arbitrary 16-bit values.
    int32_t w = g_RuleWeightTable[static_cast<size_t>(r) + 1];
    return static_cast<int16_t>(w > 1 ? w : 0);
}

// Slot 7: d - ((w * (d - s)) >> 8) == (d * (256 - w) + s * w + 255) >> 8, the weights read from
// the rule weight table like the plain tier.
void RuleLerpSse2(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t a, int32_t b, size_t bytes) {
    // The largest sum is 255 * 256 + 255 = 65535, which just fits an unsigned lane, so the shift
    // below must be the logical one.
    const __m128i full = _mm_set1_epi16(256), round = _mm_set1_epi16(255);
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        // One weight per pixel, taken from the first of its four rule bytes.
        int16_t w0 = RuleWeight(rule[i]), w1 = RuleWeight(rule[i + 4]);
        int16_t w2 = RuleWeight(rule[i + 8]), w3 = RuleWeight(rule[i + 12]);
        // No weight is negative here, so the OR is zero only when all four are, and the pixels can
        // stay unwritten.
        if ((w0 | w1 | w2 | w3) == 0) continue;
        // Arguments run from the highest lane down, so w0 lands in the low four lanes, beside
        // pixel 0.
        __m128i wl = _mm_set_epi16(w1, w1, w1, w1, w0, w0, w0, w0);
        __m128i wh = _mm_set_epi16(w3, w3, w3, w3, w2, w2, w2, w2);
        __m128i d = V128::Load(dst + i), s = V128::Load(src + i);
        auto half = [&](__m128i dd, __m128i ss, __m128i w) {
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(dd, _mm_sub_epi16(full, w)), _mm_mullo_epi16(ss, w));
            return _mm_srli_epi16(_mm_add_epi16(sum, round), 8);
        };
        __m128i lo = half(V128::Lo8To16(d), V128::Lo8To16(s), wl);
        __m128i hi = half(V128::Hi8To16(d), V128::Hi8To16(s), wh);
        V128::Store(dst + i, vector_kernels::KeepAlpha<V128>(_mm_packus_epi16(lo, hi), d));
    }
    // Fewer than 16 bytes remain; a and b matter only to this call, as the loop never reads them.
    plain::RuleLerp(dst + i, src + i, rule + i, a, b, bytes - i);
}

namespace vk = vector_kernels;

// The plain tier's table with the slots that have an SSE2 form replaced.
constexpr PrimitiveTable kSse2Table = [] {
    // Slots not assigned below keep their plain routine.
    PrimitiveTable t = plain::kTable;
    t.mFillBytes = vk::FillBytes<V128>;
    t.mFillPixels = vk::FillPixels<V128>;
    t.mLerpFixed = vk::LerpFixed<V128>;
    t.mAlphaOver = vk::AlphaOver<V128>;
    t.mAlphaOverFade = vk::AlphaOverFade<V128>;
    t.mRuleLerp = RuleLerpSse2;
    t.mCrossFade = vk::CrossFade<V128>;
    t.mAddSatAlpha = vk::AddSatAlpha<V128>;
    t.mAddSatAlphaFade = vk::AddSatAlphaFade<V128>;
    t.mMultiplyBytes = vk::MultiplyBytes<V128>;
    t.mScreenBytes = vk::ScreenBytes<V128>;
    t.mLightenBytes = vk::LightenBytes<V128>;
    t.mDarkenBytes = vk::DarkenBytes<V128>;
    t.mShrink2x2 = vk::Shrink2x2<V128>;
    return t;
}();

}  // namespace

const PrimitiveTable& Sse2Primitives() { return kSse2Table; }

// The rows are built on the first call and live until the process ends, so the reference may be
// kept.
const VectorBlendRows& Sse2BlendRows() {
    static const VectorBlendRows rows = vk::BlendRows<V128>();
    return rows;
}
