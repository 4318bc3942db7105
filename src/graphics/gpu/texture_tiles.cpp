/*
 * Cuts a layer's image into a grid of textures and uploads it tile by tile. KS_PASTESPRITE plans
 * the grid with TileSpans, decides whether the present textures can stay, then creates the missing
 * ones and fills them through StageTile. The layout stored in the layer records the slot and the
 * caller's limits, so RepasteLayerTextures can repeat the paste on a new device. The device must
 * be set up first, since the texture format, size limits and screen size come from its globals.
 */
#include "graphics/gpu/texture_tiles.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "graphics/gpu/state.h"
#include "graphics/layers/layer.h"
#include "graphics/models/model_bridge.h"

namespace {

// These caps hold even on a device that takes larger textures. With at most 31 spans a side, they
// limit an image to 15872 x 7936.
constexpr int32_t kOwnTileWidth = 512;
constexpr int32_t kOwnTileHeight = 256;

bool ShowsModel(const Layer& layer) { return layer.mTextureKind == 2 && ModelBridgePresent(); }

// The tile's part of the image, rows of the tile's width; beyond the image transparent black.
bool StageTile(const Layer& layer, int32_t left, int32_t top, int32_t width, int32_t height, std::vector<uint8_t>& staging) {
    try {
        // The buffer is reused from tile to tile, so zeroing it also removes the previous tile's
        // pixels.
        staging.assign(static_cast<size_t>(width) * height * 4, 0);
    } catch (const std::bad_alloc&) {
        ShowMessageBox({}, "メモリ不足エラー.");
        return false;
    }
    if (!layer.HasPixels()) return true;
    // For an image 600 wide, the tile at 512 is 128 wide: 88 columns are copied and 40 stay
    // transparent.
    const int32_t columns = std::clamp(layer.Width() - left, 0, width);
    for (int32_t y = 0; y < height && top + y < layer.Height(); ++y)
        std::memcpy(staging.data() + static_cast<size_t>(y) * width * 4, layer.mImage.Row(top + y) + static_cast<size_t>(left) * 4,
                    static_cast<size_t>(columns) * 4);
    return true;
}

// The caller's limits are not compared: different limits that lead to the same tile sizes can
// still share textures.
bool SameLayout(const LayerTextures& a, const LayerTextures& b) {
    return a.mColumns == b.mColumns && a.mRows == b.mRows && a.mColumnWidths == b.mColumnWidths &&
           a.mRowHeights == b.mRowHeights && a.mSlot == b.mSlot;
}

}  // namespace

bool GpuLayersActive() { return g_ShaderMode && g_GpuDevice.mReady; }

// A length of 600 with a cap of 512 first asks for 1024 and gets 512; the remaining 88 get 128, so
// the count is 2. A length of 0 gives a count of 0, which leaves the layer without a layout.
int TileSpans(int32_t length, int32_t deviceLimit, int32_t ownLimit, int32_t callerLimit,
              std::array<int32_t, kTileLimit>& spans) {
    int count = 0;
    for (int64_t rest = length; rest > 0;) {
        if (count == kTileLimit - 1) return -1;
        int32_t side = 16;
        while (side < rest && side < 8192) side *= 2;
        // The lower bound of 1 on the device limit keeps the side positive, so the loop ends. The
        // limits come after the doubling, so a caller limit of 100 gives tiles of 100, not a power
        // of two.
        side = std::min({side, std::max(deviceLimit, 1), ownLimit});
        if (callerLimit > 0) side = std::min(side, callerLimit);
        spans[static_cast<size_t>(count++)] = side;
        rest -= side;
    }
    return count;
}

void ReleaseLayerTextures(Layer& layer, bool keepLayout) {
    // Goes through the whole table, not just the present grid.
    for (uint32_t& texture : layer.mTextures.mTextures) gpu::ReleaseTexture(texture);
    if (!keepLayout) layer.mTextures = {};
}

int KS_PASTESPRITE(Layer& layer, int32_t slot, int32_t maxTileWidth, int32_t maxTileHeight, bool keep) {
    // The new layout is planned in a local, so the refusals before the release below leave the
    // layer's present tiles and layout untouched.
    LayerTextures layout;
    layout.mSlot = std::clamp(slot, 0, kTextureEntries - 1);
    layout.mMaxTileWidth = maxTileWidth;
    layout.mMaxTileHeight = maxTileHeight;
    if (ShowsModel(layer)) {
        layout.mColumns = layout.mRows = 1;
        layout.mColumnWidths[0] = g_GpuDevice.mWidth;
        layout.mRowHeights[0] = g_GpuDevice.mHeight;
    } else {
        const int columns = TileSpans(layer.Width(), g_MaxTextureWidth, kOwnTileWidth, maxTileWidth, layout.mColumnWidths);
        if (columns < 0) {
            ShowMessageBox({}, "TXNUM Overflow Error.");
            return -1;
        }
        const int rows = TileSpans(layer.Height(), g_MaxTextureHeight, kOwnTileHeight, maxTileHeight, layout.mRowHeights);
        if (rows < 0) {
            int64_t rest = layer.Height();
            // On overflow 31 spans have been filled, and what they do not cover is reported: a
            // height of 8000 in tiles of 256 leaves 8000 - 7936 = 64.
            for (int i = 0; i < kTileLimit - 1; ++i) rest -= layout.mRowHeights[static_cast<size_t>(i)];
            ShowMessageBox({}, "TYNUM Overflow Error. SX = %d, SY = %d, mRest = %d",
                           {layer.Width(), layer.Height(), static_cast<long long>(rest)});
            return -1;
        }
        layout.mColumns = static_cast<uint8_t>(columns);
        layout.mRows = static_cast<uint8_t>(rows);
    }
    // The grid must also fit the table behind the slot: slot 250 with 2 x 4 tiles would need 258
    // entries and is refused.
    if (layout.mSlot + layout.TileCount() > kTextureEntries) {
        ShowMessageBox({}, "TXNUM Overflow Error.");
        return -1;
    }
    const bool reuse = keep && SameLayout(layer.mTextures, layout);
    if (!reuse) ReleaseLayerTextures(layer, false);
    // Must follow the release: the copied handles are then either the ones to reuse or zeros,
    // which the loop below takes as textures to create.
    layout.mTextures = layer.mTextures.mTextures;
    layer.mTextures = layout;

    std::vector<uint8_t> staging;
    int32_t top = 0;
    for (int row = 0; row < layout.mRows; ++row) {
        int32_t left = 0;
        const int32_t height = layout.mRowHeights[static_cast<size_t>(row)];
        for (int column = 0; column < layout.mColumns; ++column) {
            const int32_t width = layout.mColumnWidths[static_cast<size_t>(column)];
            // A reference into the layer itself, so a new handle is stored at once and a later
            // release finds it even if the paste stops half way.
            uint32_t& texture = layer.mTextures.mTextures[static_cast<size_t>(layout.mSlot + row * layout.mColumns + column)];
            if (texture == 0) texture = gpu::CreateTexture(width, height, g_TextureFormat);
            if (texture == 0) {
                ShowMessageBox({}, Utf8ToCp932("テクスチャを生成できませんでした。\r\nVRAM容量不足の可能性があります。\r\n\r\n※解決方法\r\n"
                                               "一度ゲームを終了してから[エンジン設定.exe]を起動して頂き、ゲーム画面の描画方法の項目を"
                                               "【 CPU(バイリニア) 】にセットして\r\n起動し直していただければ動作いたします。"));
                return -1;
            }
            // A model's tile receives the model's picture; only images are uploaded.
            if (!ShowsModel(layer)) {
                if (!StageTile(layer, left, top, width, height, staging)) return -1;
                if (!gpu::UploadTexture(texture, width, height, staging.data())) {
                    ShowMessageBox(Utf8ToCp932("エラー"), Utf8ToCp932("サーフェス転送失敗。"));
                    return -1;
                }
            }
            left += width;
        }
        top += height;
    }
    return 0;
}

int RepasteLayerTextures(Layer& layer) {
    if (!layer.mTextures.HasLayout()) return 0;
    const LayerTextures old = layer.mTextures;
    // The grid is worked out afresh from the stored limits, so a model's tile takes the new screen
    // size. Passing false for keep drops the old textures instead of uploading into them.
    return KS_PASTESPRITE(layer, old.mSlot, old.mMaxTileWidth, old.mMaxTileHeight, false);
}
