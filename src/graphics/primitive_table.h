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

// The slots in their fixed order (0 to 25), each once: its name, its kind, its parameters and
// the arguments that pass them on. The table, the calls through it and each tier's routines are
// all written from this list.
#define KV_PRIMITIVE_SLOTS(X) \
    X(ClearBytes, ClearBytesFn, (uint8_t* dst, size_t bytes), (dst, bytes)) \
    X(FillBytes, FillFn, (uint8_t* dst, size_t bytes, uint32_t value), (dst, bytes, value)) \
    X(FillPixels, FillFn, (uint8_t* dst, size_t bytes, uint32_t value), (dst, bytes, value)) \
    X(CopyBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(LerpFixed, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(AlphaOver, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(AlphaOverFade, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(RuleLerp, RuleLerpFn, \
      (uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t a, int32_t b, size_t bytes), \
      (dst, src, rule, a, b, bytes)) \
    X(CrossFade, CrossFadeFn, (uint8_t* out, const uint8_t* src1, const uint8_t* src2, int32_t a, size_t bytes), \
      (out, src1, src2, a, bytes)) \
    X(AddSat, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(AddSatFade, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(AddSatAlpha, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(AddSatAlphaFade, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(SubSat, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(MultiplyBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(ScreenBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(ScreenFade, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(LightenBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(DarkenBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(LinearBurnBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(LinearLightBytes, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(Shrink2x2, Shrink2x2Fn, (uint8_t* out, const uint8_t* src, size_t srcPitchPixels, size_t outPixels), \
      (out, src, srcPitchPixels, outPixels)) \
    X(MergeAlpha, BinaryFn, (uint8_t* dst, const uint8_t* src, size_t bytes), (dst, src, bytes)) \
    X(MergeAlphaFade, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(MergeAlphaDestFade, FadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes), (dst, src, a, bytes)) \
    X(MergeAlphaTwoFade, TwoFadeFn, (uint8_t* dst, const uint8_t* src, int32_t a, int32_t b, size_t bytes), \
      (dst, src, a, b, bytes))

struct PrimitiveTable {
#define KV_PRIMITIVE_MEMBER(name, kind, parameters, arguments) kind m##name;
    KV_PRIMITIVE_SLOTS(KV_PRIMITIVE_MEMBER)
#undef KV_PRIMITIVE_MEMBER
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
#define KV_PRIMITIVE_CALL(name, kind, parameters, arguments) void name parameters;
KV_PRIMITIVE_SLOTS(KV_PRIMITIVE_CALL)
#undef KV_PRIMITIVE_CALL
