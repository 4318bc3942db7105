#include "graphics/primitive_table.h"

#include "graphics/primitives_plain.h"
#include "graphics/state.h"
#include "graphics/vector_tier.h"
#include "platform/os/environment.h"

namespace {

bool PlainForcedByEnvironment() {
    return os::EnvironmentValue("KAVORI_CPU") == "plain";
}

}  // namespace

const PrimitiveTable& PlainPrimitives() { return plain::kTable; }

const PrimitiveTable& VectorPrimitives() {
    return DetectCpuFeatures().mAvx2 ? Avx2Primitives() : Sse2Primitives();
}

void SetUseSse(bool use) { g_UseSse = use; }
void SetUseSse2(bool use) { g_UseSse2 = use; }

void InitPrimitives() {
    g_CpuFeatures = DetectCpuFeatures();
    int32_t tier = kTierPlain;
    if (g_CpuFeatures.mSse && g_UseSse) tier = kTierSse;
    if (g_CpuFeatures.mSse2 && g_UseSse2) tier = kTierSse2;
    if (PlainForcedByEnvironment()) tier = kTierPlain;
    g_PrimitiveTier = tier;
    // Both vector tiers install the same routines; they need only SSE2, which every processor
    // that reports SSE here has.
    InstallPrimitives(tier == kTierPlain ? PlainPrimitives() : VectorPrimitives());
}

void InstallPrimitives(const PrimitiveTable& table) { g_PrimitiveTable = table; }

void ClearBytes(uint8_t* dst, size_t bytes) { g_PrimitiveTable.mClearBytes(dst, bytes); }
void FillBytes(uint8_t* dst, size_t bytes, uint32_t value) { g_PrimitiveTable.mFillBytes(dst, bytes, value); }
void FillPixels(uint8_t* dst, size_t bytes, uint32_t value) { g_PrimitiveTable.mFillPixels(dst, bytes, value); }
void CopyBytes(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mCopyBytes(dst, src, bytes); }
void LerpFixed(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mLerpFixed(dst, src, a, bytes);
}
void AlphaOver(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mAlphaOver(dst, src, bytes); }
void AlphaOverFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mAlphaOverFade(dst, src, a, bytes);
}
void RuleLerp(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t a, int32_t b, size_t bytes) {
    g_PrimitiveTable.mRuleLerp(dst, src, rule, a, b, bytes);
}
void CrossFade(uint8_t* out, const uint8_t* src1, const uint8_t* src2, int32_t a, size_t bytes) {
    g_PrimitiveTable.mCrossFade(out, src1, src2, a, bytes);
}
void AddSat(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mAddSat(dst, src, bytes); }
void AddSatFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mAddSatFade(dst, src, a, bytes);
}
void AddSatAlpha(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mAddSatAlpha(dst, src, bytes); }
void AddSatAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mAddSatAlphaFade(dst, src, a, bytes);
}
void SubSat(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mSubSat(dst, src, bytes); }
void MultiplyBytes(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mMultiplyBytes(dst, src, bytes); }
void ScreenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mScreenBytes(dst, src, bytes); }
void ScreenFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mScreenFade(dst, src, a, bytes);
}
void LightenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mLightenBytes(dst, src, bytes); }
void DarkenBytes(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mDarkenBytes(dst, src, bytes); }
void LinearBurnBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    g_PrimitiveTable.mLinearBurnBytes(dst, src, bytes);
}
void LinearLightBytes(uint8_t* dst, const uint8_t* src, size_t bytes) {
    g_PrimitiveTable.mLinearLightBytes(dst, src, bytes);
}
void Shrink2x2(uint8_t* out, const uint8_t* src, size_t srcPitchPixels, size_t outPixels) {
    g_PrimitiveTable.mShrink2x2(out, src, srcPitchPixels, outPixels);
}
void MergeAlpha(uint8_t* dst, const uint8_t* src, size_t bytes) { g_PrimitiveTable.mMergeAlpha(dst, src, bytes); }
void MergeAlphaFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mMergeAlphaFade(dst, src, a, bytes);
}
void MergeAlphaDestFade(uint8_t* dst, const uint8_t* src, int32_t a, size_t bytes) {
    g_PrimitiveTable.mMergeAlphaDestFade(dst, src, a, bytes);
}
void MergeAlphaTwoFade(uint8_t* dst, const uint8_t* src, int32_t a, int32_t b, size_t bytes) {
    g_PrimitiveTable.mMergeAlphaTwoFade(dst, src, a, b, bytes);
}

const VectorBlendRows& VectorBlendRowsForCpu() {
    return DetectCpuFeatures().mAvx2 ? Avx2BlendRows() : Sse2BlendRows();
}
