/*
 * Drives the live models through the bridge's entry points, which are called only while
 * g_ModelBridgePresent is set. Advancing and asking for changes walk g_ModelTable; drawing and
 * restoring take one layer. Around a device re-creation the players are suspended first, then the
 * driver is released, and restoring needs a new non-null g_ModelDriver.
 */
#include "graphics/models/model_frame.h"

#include "graphics/layers/layer.h"
#include "graphics/models/state.h"

namespace {

// Milliseconds to the frames of 60 a second the library counts in.
constexpr float kFramesPerMs = 0.06f;

}  // namespace

void AdvanceModels(uint32_t elapsedMs) {
    if (!g_ModelBridgePresent) return;
    for (size_t i = 0; i < kModelTableSize; ++i) {
        Layer* layer = g_ModelTable[i];
        if (layer == nullptr || layer->mModelPlayer == nullptr) continue;
        // Uses the time stored by the previous call, so a model lags one call behind; a pending 50
        // ms advances it 3 frames.
        if (g_ModelDelta[i] != 0.0f) g_ModelEntries.mAdvance(layer->mModelPlayer, g_ModelDelta[i] * kFramesPerMs);
        g_ModelDelta[i] = elapsedMs > 10000 ? 16.666f : static_cast<float>(elapsedMs);
    }
}

bool ModelsChanged() {
    if (!g_ModelBridgePresent) return false;
    bool changed = false;
    // No early exit: each live model is asked, even after one has reported a change.
    for (Layer* layer : g_ModelTable)
        if (layer != nullptr && layer->mModelPlayer != nullptr && g_ModelEntries.mChanged(layer->mModelPlayer) != 0)
            changed = true;
    return changed;
}

void DrawModelIntoTile(const Layer& layer, const gpu::RenderTarget& backBuffer) {
    if (!g_ModelBridgePresent || layer.mModelPlayer == nullptr || layer.mTextures.First() == 0) return;
    gpu::RenderTarget tile;
    const int32_t width = layer.mTextures.mColumnWidths[0], height = layer.mTextures.mRowHeights[0];
    if (gpu::WrapTextureAsTarget(tile, layer.mTextures.First(), width, height)) {
        gpu::SetRenderTarget(tile);
        gpu::ClearRenderTarget();
        // R, S and T are hundredths: 150 reaches the library as 1.5.
        g_ModelEntries.mDraw(layer.mModelPlayer, width, height, static_cast<float>(layer.mModelR) / 100.0f,
                             static_cast<float>(layer.mModelS) / 100.0f, static_cast<float>(layer.mModelT) / 100.0f);
        gpu::ReleaseRenderTarget(tile);
        gpu::RestoreDrawingState();
    }
    // Also runs when wrapping the tile failed; only the early return above leaves the target
    // untouched.
    gpu::SetRenderTarget(backBuffer);
}

void SaveModelsForRecreation() {
    if (!g_ModelBridgePresent) return;
    for (Layer* layer : g_ModelTable)
        if (layer != nullptr && layer->mModelPlayer != nullptr) g_ModelEntries.mSuspendPlayer(layer->mModelPlayer);
    if (g_ModelDriver != nullptr) g_ModelEntries.mReleaseDriver(g_ModelDriver);
    g_ModelDriver = nullptr;
}

void RestoreModel(Layer& layer) {
    if (g_ModelBridgePresent && layer.mModelPlayer != nullptr && g_ModelDriver != nullptr)
        g_ModelEntries.mRestore(g_ModelDriver, layer.mModelPlayer);
}
