/*
 * Translates a blend mode number and an opacity into GPU combine, texture and blend settings.
 * DiffuseColour and ApplyBlendMode look up the same table row, so they agree on which modes exist.
 * For a mode without a row, the first gives opaque black and the second leaves the device state as
 * it was.
 */
#include "graphics/gpu/gpu_blend_states.h"

#include <algorithm>

#include "graphics/gpu/state.h"
#include "platform/gpu/gpu_device.h"

namespace {

using gpu::BlendFactor;
using gpu::BlendOp;
using gpu::Combine;

struct BlendRow {
    uint8_t mMode;
    Combine mCombine;
    int mStage1;  // 0 none, 1 the white texture, 2 the black texture
    bool mWhiteFactor;
    BlendFactor mSource, mDestination;
    BlendOp mOp;
};

// Modes 4 and 8 have no row. RevSubtract in mode 2 takes the source, scaled by its alpha, away
// from the destination; mode 3 multiplies the destination by the source colour.
constexpr BlendRow kRows[] = {
    {0, Combine::TextureFactorAlpha, 0, false, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, BlendOp::Add},
    {1, Combine::TextureDiffuseAlpha, 0, false, BlendFactor::SrcAlpha, BlendFactor::One, BlendOp::Add},
    {2, Combine::Modulate, 0, false, BlendFactor::SrcAlpha, BlendFactor::One, BlendOp::RevSubtract},
    {3, Combine::ModulateOverStage1, 1, true, BlendFactor::Zero, BlendFactor::SrcColour, BlendOp::Add},
    {5, Combine::ModulateOverStage1, 2, false, BlendFactor::DestColour, BlendFactor::One, BlendOp::Add},
    {6, Combine::Modulate, 0, false, BlendFactor::One, BlendFactor::One, BlendOp::Max},
    {7, Combine::ModulateOverFactor, 0, true, BlendFactor::One, BlendFactor::One, BlendOp::Min},
    {9, Combine::Modulate, 0, false, BlendFactor::DestColour, BlendFactor::InvSrcColour, BlendOp::Add},
};

const BlendRow* RowOf(uint8_t mode) {
    for (const BlendRow& row : kRows)
        if (row.mMode == mode) return &row;
    return nullptr;
}

uint32_t Opacity(int32_t alpha) { return static_cast<uint32_t>(std::clamp(alpha, 0, 255)); }

}  // namespace

// The multiplication copies the opacity into all four bytes: 128 gives 0x80808080. The clamp to
// 255 prevents carries between bytes.
uint32_t DiffuseColour(uint8_t blendMode, int32_t alpha) {
    return RowOf(blendMode) != nullptr ? Opacity(alpha) * 0x01010101u : 0xFF000000u;
}

void ApplyBlendMode(uint8_t blendMode, int32_t alpha) {
    const BlendRow* row = RowOf(blendMode);
    if (row == nullptr) return;
    // Without the white factor, only the top byte carries opacity: 128 gives 0x80000000.
    const uint32_t factor = row->mWhiteFactor ? 0xFFFFFFFFu : Opacity(alpha) << 24;
    gpu::SetCombine(row->mCombine, factor);
    // Rows with stage 0 leave the texture bound there unchanged.
    if (row->mStage1 == 1) gpu::SetStageTexture(1, g_GpuDevice.mWhiteTexture);
    if (row->mStage1 == 2) gpu::SetStageTexture(1, g_GpuDevice.mBlackTexture);
    gpu::SetBlend(row->mSource, row->mDestination, row->mOp);
}
