/*
 * Blends rows of pixels with a routine chosen by group, mode and opacity half. Each mode is a
 * small type whose T gives the blended byte, and the row templates are instantiated with it, so
 * the mode costs no branch per pixel. FillBlendRoutines first fills g_BlendRoutines with these
 * loops and then overwrites single cells with primitives or vector forms; it has to run before
 * SelectBlendRoutine, which only reads that table. The lookup tables must be built before a
 * routine that reads them is called.
 */
#include "graphics/blend_routines.h"

#include <type_traits>

#include "graphics/primitive_table.h"
#include "graphics/state.h"

// Per-byte arithmetic of each group (T the mode's entry T[s][d], colour bytes B, G, R):
//   group 0, half 1: all bytes d = T
//   group 0, half 0: all bytes d = d + ((a * (T - d)) >> 8)
//   group 1, half 1: w = sa + 1;               colour d = d + (((T - d) * w) >> 8)
//   group 1, half 0: w = (a * sa + a) >> 8;    colour as half 1
//   group 2:         w = rule weight, w > 1:   colour d = d + (((T - d) * w) >> 8)
//   group 3:         w as group 2, w > 1: k = w * (sa + 1) (normal: w * sa); colour
//                    d = d + (((T - d) * k) >> 16)
// Modes whose full-opacity or faded form is a primitive use the primitive (its own forms).

namespace {

using Size = size_t;

// T[s][d] of each mode.
struct Normal {
    static int32_t T(int32_t s, int32_t) { return s; }
};
struct Add {
    // The sum of two bytes is 0..510, so the index needs no offset.
    static int32_t T(int32_t s, int32_t d) { return g_SatAddTable[static_cast<Size>(s + d)]; }
};
struct Subtract {
    // Adding 255 moves the difference -255..255 to the index range 0..510; s 50 and d 80 read
    // entry 225, which is 0.
    static int32_t T(int32_t s, int32_t d) { return g_SatSubTable[static_cast<Size>(s - d + 255)]; }
};
template <const ByteTable* Table>
struct Lookup {
    static int32_t T(int32_t s, int32_t d) { return (*Table)[static_cast<Size>(s)][static_cast<Size>(d)]; }
};

template <class M>
void OpaqueFull(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) dst[i] = static_cast<uint8_t>(M::T(src[i], dst[i]));
}

template <class M>
void OpaqueFade(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        int32_t d = dst[i];
        // The right shift rounds down, also for negative differences: with a 128, T 0 and d 255,
        // -32640 >> 8 is -128 and the result is 127.
        dst[i] = static_cast<uint8_t>(d + ((a * (M::T(src[i], d) - d)) >> 8));
    }
}

// Difference at partial opacity rounds toward zero.
void DifferenceFade(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    // The row for opacity a holds a * difference / 256 cut toward zero, indexed by the difference
    // plus 255. With a 128 and a difference of -1 the step is 0, where a right shift would give
    // -1.
    const auto& lerp = g_Lerp256Table[static_cast<Size>(a)];
    for (size_t i = 0; i < bytes; ++i) {
        int32_t d = dst[i];
        dst[i] = static_cast<uint8_t>(d + lerp[static_cast<Size>(g_DiffTable[src[i]][dst[i]] - d + 255)]);
    }
}

// Blends the three colour bytes and leaves the destination's alpha byte as it was. The shift must
// match the scale of w: 8 when 256 means full weight, 16 when 65536 does.
template <class M>
void BlendColours(uint8_t* dst, const uint8_t* src, int32_t w, int32_t shift) {
    for (size_t c = 0; c < 3; ++c) {
        int32_t d = dst[c];
        dst[c] = static_cast<uint8_t>(d + (((M::T(src[c], d) - d) * w) >> shift));
    }
}

template <class M>
void AlphaFull(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) {
    // Adding 1 to the source alpha makes 255 a weight of 256, so an opaque pixel gives exactly T.
    for (size_t i = 0; i + 4 <= bytes; i += 4) BlendColours<M>(dst + i, src + i, src[i + 3] + 1, 8);
}

template <class M>
void AlphaFade(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    // This equals a * (sa + 1) >> 8: with a 128 and sa 255 the weight is 128, half of full.
    for (size_t i = 0; i + 4 <= bytes; i += 4) BlendColours<M>(dst + i, src + i, (a * src[i + 3] + a) >> 8, 8);
}

// Only the rule pixel's first byte chooses the weight, one entry further on: byte 0 reads entry 1.
// The two loops below take no account of their a and b arguments.
int32_t RuleWeightOf(const uint8_t* rulePixel) { return g_RuleWeightTable[static_cast<Size>(rulePixel[0]) + 1]; }

template <class M>
void RuleOpaque(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t, int32_t, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t w = RuleWeightOf(rule + i);
        if (w > 1) BlendColours<M>(dst + i, src + i, w, 8);
    }
}

template <class M>
void RuleAlpha(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t, int32_t, size_t bytes) {
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        int32_t w = RuleWeightOf(rule + i);
        if (w <= 1) continue;
        int32_t sa = src[i + 3];
        // The product of two weights needs the 16-bit shift. With w 128, sa 127, T 200 and d 0,
        // Normal has 16256 and gives 49, while another mode has 16384 and gives 50.
        BlendColours<M>(dst + i, src + i, w * (std::is_same_v<M, Normal> ? sa : sa + 1), 16);
    }
}

// The primitives in the blend routines' argument form.
void CopyRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { CopyBytes(dst, src, bytes); }
void AddRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { AddSat(dst, src, bytes); }
void SubtractRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { SubSat(dst, src, bytes); }
void MultiplyRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) {
    MultiplyBytes(dst, src, bytes);
}
void ScreenRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { ScreenBytes(dst, src, bytes); }
void LightenRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) {
    LightenBytes(dst, src, bytes);
}
void DarkenRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { DarkenBytes(dst, src, bytes); }
void LinearBurnRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) {
    LinearBurnBytes(dst, src, bytes);
}
void LinearLightRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) {
    LinearLightBytes(dst, src, bytes);
}
void LerpRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) { LerpFixed(dst, src, a, bytes); }
void AddFadeRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    AddSatFade(dst, src, a, bytes);
}
void ScreenFadeRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    ScreenFade(dst, src, a, bytes);
}
void AlphaOverRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { AlphaOver(dst, src, bytes); }
void AlphaOverFadeRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    AlphaOverFade(dst, src, a, bytes);
}
void AddAlphaRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t, int32_t, size_t bytes) { AddSatAlpha(dst, src, bytes); }
void AddAlphaFadeRow(uint8_t* dst, const uint8_t* src, const uint8_t*, int32_t a, int32_t, size_t bytes) {
    AddSatAlphaFade(dst, src, a, bytes);
}

// The four generic routines of one mode, for groups 0 (fade), 1 (full, fade), 2 and 3.
struct ModeRoutines {
    BlendRowFn mOpaqueFull;
    BlendRowFn mOpaqueFade;
    BlendRowFn mAlphaFull;
    BlendRowFn mAlphaFade;
    BlendRowFn mRuleOpaque;
    BlendRowFn mRuleAlpha;
};

template <class M>
constexpr ModeRoutines Generic() {
    // The order must match the members of ModeRoutines; they share one type, so the compiler would
    // accept a swapped pair.
    return {OpaqueFull<M>, OpaqueFade<M>, AlphaFull<M>, AlphaFade<M>, RuleOpaque<M>, RuleAlpha<M>};
}

// Modes 0..18 in order; the entries that the engine takes from a primitive are replaced below.
constexpr ModeRoutines kModes[kBlendModes] = {
    Generic<Normal>(),
    Generic<Add>(),
    Generic<Subtract>(),
    Generic<Lookup<&g_MulTable>>(),
    Generic<Lookup<&g_DivTable>>(),
    Generic<Lookup<&g_ScreenTable>>(),
    Generic<Lookup<&g_LightenTable>>(),
    Generic<Lookup<&g_DarkenTable>>(),
    Generic<Lookup<&g_DiffTable>>(),
    Generic<Lookup<&g_ExclusionTable>>(),
    Generic<Lookup<&g_OverlayTable>>(),
    Generic<Lookup<&g_DodgeTable>>(),
    Generic<Lookup<&g_BurnTable>>(),
    Generic<Lookup<&g_LinearBurnTable>>(),
    Generic<Lookup<&g_HardLightTable>>(),
    Generic<Lookup<&g_SoftLightTable>>(),
    Generic<Lookup<&g_VividLightTable>>(),
    Generic<Lookup<&g_LinearLightTable>>(),
    Generic<Lookup<&g_PinLightTable>>(),
};

}  // namespace

void FillBlendRoutines(const VectorBlendRows* vectorRows) {
    BlendRoutineTable& t = g_BlendRoutines;
    for (int mode = 0; mode < kBlendModeColumns; ++mode) {
        // Column 19 has no row in kModes and borrows that of normal.
        const ModeRoutines& m = kModes[mode < kBlendModes ? mode : kBlendNormal];
        const auto md = static_cast<Size>(mode);
        // Index 0 is the faded form and index 1 the full one.
        t[0][md] = {m.mOpaqueFade, m.mOpaqueFull};
        t[1][md] = {m.mAlphaFade, m.mAlphaFull};
        t[2][md] = {m.mRuleOpaque, m.mRuleOpaque};
        t[3][md] = {m.mRuleAlpha, m.mRuleAlpha};
    }
    // Column 19 repeats mode 0 together with the primitives below.
    for (Size md : {Size{kBlendNormal}, Size{kBlendModeColumns - 1}}) {
        t[0][md] = {LerpRow, CopyRow};
        t[1][md] = {AlphaOverFadeRow, AlphaOverRow};
        // Only the full-opacity half changes; half 0 keeps the generic loop.
        t[2][md][1] = RuleLerp;
    }
    // These assignments must follow the loop, which would overwrite them.
    t[0][kBlendAdd] = {AddFadeRow, AddRow};
    t[0][kBlendSubtract][1] = SubtractRow;
    t[0][kBlendMultiply][1] = MultiplyRow;
    t[0][kBlendScreen] = {ScreenFadeRow, ScreenRow};
    t[0][kBlendLighten][1] = LightenRow;
    t[0][kBlendDarken][1] = DarkenRow;
    t[0][kBlendDifference][0] = DifferenceFade;
    t[0][kBlendLinearBurn][1] = LinearBurnRow;
    t[0][kBlendLinearLight][1] = LinearLightRow;
    t[1][kBlendAdd] = {AddAlphaFadeRow, AddAlphaRow};
    if (vectorRows) {
        // The pair goes in as fade, full, the reverse of the member order in VectorBlendRows.
        t[1][kBlendMultiply] = {vectorRows->mMultiplyAlphaFade, vectorRows->mMultiplyAlpha};
        t[1][kBlendScreen] = {vectorRows->mScreenAlphaFade, vectorRows->mScreenAlpha};
    }
}

BlendRowFn SelectBlendRoutine(int group, int mode, bool fullOpacity) {
    // Mode 19 is outside too, so column 19 is not reached from here.
    if (mode < 0 || mode >= kBlendModes) mode = kBlendNormal;
    const bool half = fullOpacity && group != 3;
    // The group must be 0..3.
    return g_BlendRoutines[static_cast<Size>(group)][static_cast<Size>(mode)][half ? 1 : 0];
}
