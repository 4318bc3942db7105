#pragma once
// The 26 row routines every pixel operation runs through. They are filled once at start-up with
// the plain tier (the reference, a byte or a pixel at a time, tables for minimum and maximum)
// or the vector tier (SSE2, or AVX2 where the processor has it; the same bytes either way), and
// only read afterwards, so worker threads call them concurrently on disjoint rows.
//
// `bytes` counts the bytes of a run, `pixels` 4-byte pixels; d is the destination byte, s the
// source byte, sa the source alpha; weights a and b are opacities 0..256. Each routine keeps
// to the exactness rules of its slot: the vector tier gives the plain tier's bytes except for
// LerpFixed and CrossFade at a = 128 (a rounded average) and Shrink2x2 (rounded averages).

#include <cstddef>
#include <cstdint>

using ClearBytesFn = void (*)(uint8_t* dst, size_t bytes);
using FillFn = void (*)(uint8_t* dst, size_t bytes, uint32_t value);
using BinaryFn = void (*)(uint8_t* dst, const uint8_t* src, size_t bytes);
using FadeFn = void (*)(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
using RuleLerpFn = void (*)(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t a, int32_t b,
                            size_t bytes);
using CrossFadeFn = void (*)(uint8_t* out, const uint8_t* src1, const uint8_t* src2, int32_t a, size_t bytes);
using Shrink2x2Fn = void (*)(uint8_t* out, const uint8_t* src, size_t srcPitchPixels, size_t outPixels);
using TwoFadeFn = void (*)(uint8_t* dst, const uint8_t* src, int32_t a, int32_t b, size_t bytes);

// The slots in their fixed order.
struct PrimitiveTable {
    ClearBytesFn mClearBytes;              // 0
    FillFn mFillBytes;                     // 1
    FillFn mFillPixels;                    // 2
    BinaryFn mCopyBytes;                   // 3
    FadeFn mLerpFixed;                     // 4
    BinaryFn mAlphaOver;                   // 5
    FadeFn mAlphaOverFade;                 // 6
    RuleLerpFn mRuleLerp;                  // 7
    CrossFadeFn mCrossFade;                // 8
    BinaryFn mAddSat;                      // 9
    FadeFn mAddSatFade;                    // 10
    BinaryFn mAddSatAlpha;                 // 11
    FadeFn mAddSatAlphaFade;               // 12
    BinaryFn mSubSat;                      // 13
    BinaryFn mMultiplyBytes;               // 14
    BinaryFn mScreenBytes;                 // 15
    FadeFn mScreenFade;                    // 16
    BinaryFn mLightenBytes;                // 17
    BinaryFn mDarkenBytes;                 // 18
    BinaryFn mLinearBurnBytes;             // 19
    BinaryFn mLinearLightBytes;            // 20
    Shrink2x2Fn mShrink2x2;                // 21
    BinaryFn mMergeAlpha;                  // 22
    FadeFn mMergeAlphaFade;                // 23
    FadeFn mMergeAlphaDestFade;            // 24
    TwoFadeFn mMergeAlphaTwoFade;          // 25
};
inline constexpr int kPrimitiveSlotCount = 26;
static_assert(sizeof(PrimitiveTable) == kPrimitiveSlotCount * sizeof(void*));

// The tiers: 1 plain, 2 and 3 the vector routines (the SSE and SSE2 switches).
enum PrimitiveTier : int32_t {
    kTierPlain = 1,
    kTierSse = 2,
    kTierSse2 = 3,
};

// The routines of each tier, for the tier choice and for tests that compare the tiers.
const PrimitiveTable& PlainPrimitives();
const PrimitiveTable& VectorPrimitives();

// The two switches of the user settings (words 2 and 3 of "kscfg.dat"); both default to set.
void SetUseSse(bool use);
void SetUseSse2(bool use);

// Detects the processor's features and fills the table: the plain tier unless SSE and the
// first switch, or SSE2 and the second switch, allow the vector tier. KAVORI_CPU=plain in the
// environment forces the plain tier.
void InitPrimitives();
// Installs one tier's routines directly (tests and benchmarks).
void InstallPrimitives(const PrimitiveTable& table);

// Calls through the table, one indirect call per row.
void ClearBytes(uint8_t* dst, size_t bytes);
void FillBytes(uint8_t* dst, size_t bytes, uint32_t value);
void FillPixels(uint8_t* dst, size_t bytes, uint32_t value);
void CopyBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void LerpFixed(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void AlphaOver(uint8_t* dst, const uint8_t* src, size_t bytes);
void AlphaOverFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void RuleLerp(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t a, int32_t b, size_t bytes);
void CrossFade(uint8_t* out, const uint8_t* src1, const uint8_t* src2, int32_t a, size_t bytes);
void AddSat(uint8_t* dst, const uint8_t* src, size_t bytes);
void AddSatFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void AddSatAlpha(uint8_t* dst, const uint8_t* src, size_t bytes);
void AddSatAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void SubSat(uint8_t* dst, const uint8_t* src, size_t bytes);
void MultiplyBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void ScreenBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void ScreenFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void LightenBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void DarkenBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void LinearBurnBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void LinearLightBytes(uint8_t* dst, const uint8_t* src, size_t bytes);
void Shrink2x2(uint8_t* out, const uint8_t* src, size_t srcPitchPixels, size_t outPixels);
void MergeAlpha(uint8_t* dst, const uint8_t* src, size_t bytes);
void MergeAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void MergeAlphaDestFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes);
void MergeAlphaTwoFade(uint8_t* dst, const uint8_t* src, int32_t a, int32_t b, size_t bytes);
