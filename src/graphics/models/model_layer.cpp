/*
 * Ties a model player to one layer and keeps g_ModelTable in step with it. Loading makes the
 * placeholder, releases the layer's earlier player, sets the filter, then creates, enters and
 * starts the new player. Moving re-points the table entry at the new layer, and releasing clears
 * it.
 */
#include "graphics/models/model_layer.h"

#include <string>

#include "common/cp932.h"
#include "core/error_report.h"
#include "graphics/codec/image_data.h"
#include "graphics/effects/image_effects.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics/models/state.h"
#include "graphics/primitive_table.h"

namespace {

// Step 7 of a load: the player, and its place in the model table.
bool CreatePlayer(Layer& layer, std::span<const uint8_t> file) {
    if (layer.mModelPlayer != nullptr) {
        ShowMessageBox({}, Utf8ToCp932("EmotePlayerがすでに読み込まれています."));
        return false;
    }
    g_ModelEntries.mLoadPlayer(g_ModelDriver, file.data(), static_cast<uint32_t>(file.size()), &layer.mModelPlayer);
    if (layer.mModelPlayer == nullptr) {
        ShowMessageBox({}, Utf8ToCp932("EmotePlayer読み込みに失敗しました."));
        return false;
    }
    for (size_t i = 0; i < kModelTableSize; ++i) {
        if (g_ModelTable[i] != nullptr) continue;
        g_ModelTable[i] = &layer;
        // A reused slot may still hold its last model's pending time, which must not advance this
        // one.
        g_ModelDelta[i] = 0.0f;
        return true;
    }
    // The player stays with the layer, as the table has no room to drive it.
    ShowMessageBox({}, Utf8ToCp932("EmotePlayer最大読込数をオーバーしました."));
    return false;
}

}  // namespace

void ModelColourFilter(uint8_t* pixels, int32_t bytes) {
    if (pixels == nullptr || bytes < 4) return;
    // The check above keeps a negative count from turning huge in the cast; a trailing partial
    // pixel is left alone, so 10 bytes filter 2 pixels.
    SaturatePixels(pixels, static_cast<size_t>(bytes) / 4, g_ModelFilterStrength);
}

int LoadModelLayer(Layer& layer, ImageData& image, std::span<const uint8_t> file, std::string_view name) {
    if (AllocImage(image, 2, 2, name) == nullptr) return -1;
    ClearBytes(image.mPixels.Bytes(), image.ImageBytes());
    image.mHasAlpha = 1;
    if (!g_ModelBridgePresent) return 0;
    // Must precede CreatePlayer, which refuses a layer that has a player, and the kind set below,
    // which a release puts back to 1.
    ReleaseModel(layer);
    layer.mTextureKind = 2;
    layer.mFileName.assign(name);
    // The filter callback receives no layer, so the strength travels through this global and is
    // set before the library gets the callback.
    g_ModelFilterStrength = layer.mSaturation;
    g_ModelEntries.mSetFilter(file.data(), static_cast<uint32_t>(file.size()), &ModelColourFilter);
    if (!CreatePlayer(layer, file)) {
        ShowMessageBox({}, Utf8ToCp932("E-mote 読込に失敗しました. = %s"), {name});
        return -1;
    }
    g_ModelEntries.mStartPlayer(layer.mModelPlayer);
    return 0;
}

void MoveModel(Layer& source, Layer& destination, bool scales) {
    if (source.mTextureKind != 2 || source.mModelPlayer == nullptr || &source == &destination) return;
    // Must precede the re-pointing loop, since a release clears every entry naming the
    // destination, the moved one included. Pending time belongs to the slot, so it follows the
    // model.
    if (destination.mTextureKind == 2) ReleaseModel(destination);
    destination.mTextureKind = 2;
    destination.mModelPlayer = source.mModelPlayer;
    destination.mFileName = source.mFileName;
    for (Layer*& entry : g_ModelTable)
        if (entry == &source) entry = &destination;
    // Leaves one owner, so a later release of the source cannot free the moved player.
    source.mModelPlayer = nullptr;
    source.mTextureKind = 1;
    source.mFileName.clear();
    if (scales) {
        destination.mModelScales = source.mModelScales;
        source.mModelScales = {1.0f, 1.0f, 1.0f};
    }
}

void ReleaseModel(Layer& layer) {
    if (layer.mModelPlayer == nullptr) return;
    for (size_t i = 0; i < kModelTableSize; ++i)
        if (g_ModelTable[i] == &layer) g_ModelTable[i] = nullptr;
    if (g_ModelBridgePresent) g_ModelEntries.mReleasePlayer(layer.mModelPlayer);
    layer.mModelPlayer = nullptr;
    layer.mTextureKind = 1;
}
