#pragma once
// The plain tier: the reference form of every slot, a byte or a pixel at a time. The slots
// that have only one routine are installed from here in every tier.

#include "graphics/primitive_table.h"

namespace plain {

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

// The per-byte forms the vector tier shares for the bytes it does not handle in blocks.
inline uint8_t LerpByte(int32_t d, int32_t s, int32_t a) { return static_cast<uint8_t>(d + (((s - d) * a) >> 8)); }
inline uint8_t MultiplyByte(int32_t d, int32_t s) { return static_cast<uint8_t>((d * (s + 1)) >> 8); }
inline uint8_t ScreenByte(int32_t d, int32_t s) {
    int32_t v = d + s - ((d * (s + 1)) >> 8);
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}
// Slots 5 and 6 for one colour byte.
inline uint8_t AlphaOverByte(int32_t d, int32_t s, int32_t w) { return static_cast<uint8_t>(d + (((s - d) * w) >> 8)); }
inline uint8_t AlphaOverFadeByte(int32_t d, int32_t s, int32_t k) {
    return static_cast<uint8_t>(((d * (256 - k)) >> 8) + (((k + 1) * s) >> 8));
}
// Slots 11 and 12 for one colour byte.
inline uint8_t AddSatAlphaByte(int32_t d, int32_t s, int32_t w) {
    int32_t t = d + s > 255 ? 255 : d + s;
    return static_cast<uint8_t>(d + (((t - d) * w) >> 8));
}

// The plain tier's table, a constant so that the process starts with it installed.
inline constexpr PrimitiveTable kTable = {
    ClearBytes,      FillBytes,       FillPixels,       CopyBytes,          LerpFixed,      AlphaOver,
    AlphaOverFade,   RuleLerp,        CrossFade,        AddSat,             AddSatFade,     AddSatAlpha,
    AddSatAlphaFade, SubSat,          MultiplyBytes,    ScreenBytes,        ScreenFade,     LightenBytes,
    DarkenBytes,     LinearBurnBytes, LinearLightBytes, Shrink2x2,          MergeAlpha,     MergeAlphaFade,
    MergeAlphaDestFade, MergeAlphaTwoFade,
};

}  // namespace plain
