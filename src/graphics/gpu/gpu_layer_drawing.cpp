/*
 * Draws layers as textured quads, tile by tile, and copies the finished picture back into a
 * layer's pixels. DrawGpuFrame binds and clears the back buffer, DrawTree walks the main window's
 * nodes and hands each drawable layer to DrawLayerGpu with its rule and second layer, and
 * TileCorners places each quad. GetSS draws a single layer the same way into a target of its own.
 * DrawLayerGpu does not choose a target, so its caller must bind one first.
 */
#include "graphics/gpu/gpu_layer_drawing.h"

#include <cmath>
#include <numbers>

#include "common/cp932.h"
#include "core/error_report.h"
#include "graphics/gpu/gpu_blend_states.h"
#include "graphics/gpu/state.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/models/model_frame.h"
#include "script/object_tree.h"
#include "window/state.h"

namespace {

// Without the model bridge a layer of kind 2 counts as an ordinary image, so its own position,
// scale and angles apply.
bool ShowsModel(const Layer& layer) { return layer.mTextureKind == 2 && ModelBridgePresent(); }

// The layer a rule or second-layer name names; null when there is none. False after a
// reported resolution error.
bool ResolveNamed(const std::string& name, const Layer*& out) {
    out = nullptr;
    if (name.empty()) return true;
    LayerLookup lookup;
    if (!LookUpLayer(name, false, lookup)) return false;
    out = LayerOf(lookup.mNode);
    return true;
}

// The tile at (row, column) of a layer drawn beside another (the same place), or 0.
uint32_t SameTile(const Layer* other, size_t index) {
    // The index is counted with the drawn layer's slot and columns, so it names the same place
    // only if the other layer has the same slot and column count. With 3 columns index 4 is row 1,
    // column 1; with 2 columns it is row 2, column 0.
    if (other == nullptr || index >= other->mTextures.mTextures.size()) return 0;
    return other->mTextures.mTextures[index];
}

// 9000 gives 90 degrees, about 1.5708.
float Radians(float hundredths) { return hundredths / 100.0f * std::numbers::pi_v<float> / 180.0f; }

// Siblings are drawn in list order, so later ones land on top of earlier ones. A folder's children
// are drawn before the folder's own layer is looked at, and a false result passes up through the
// recursion and ends the whole walk.
bool DrawTree(ObjectNode* group) {
    for (ObjectNode* child = group->mFirstChild; child != nullptr; child = child->mNext) {
        if (child->mKind == kNodeFolder && !DrawTree(child)) return false;
        Layer* layer = LayerOf(child);
        if (layer == nullptr || layer->mTextureKind == 0 || layer->mVisible == 0 || !layer->HasPixels()) continue;
        // The model's picture has to be in the tile before DrawLayerGpu uses that tile as a
        // texture.
        if (ShowsModel(*layer)) DrawModelIntoTile(*layer, g_GpuDevice.mBackBuffer);
        const Layer* rule = nullptr;
        const Layer* second = nullptr;
        if (!ResolveNamed(layer->mRuleName, rule) || !ResolveNamed(layer->mSecondName, second)) return false;
        DrawLayerGpu(*layer, rule, second);
    }
    return true;
}

}  // namespace

void TileCorners(const Layer& layer, int32_t left, int32_t top, int32_t width, int32_t height, float (&x)[4], float (&y)[4]) {
    const bool model = ShowsModel(layer);
    // A scale of 10000 is full size. With mXFine 1000, mScaleX 5000, no angles and no pivot, the
    // edge at 512 lands at 10 - 0.5 + 256 = 265.5. A model's tile already covers the screen, so it
    // is placed unscaled at the origin.
    const double scaleX = model ? 1.0 : static_cast<double>(layer.mScaleX) / 10000.0;
    const double scaleY = model ? 1.0 : static_cast<double>(layer.mScaleY) / 10000.0;
    const double originX = model ? -0.5 : static_cast<double>(layer.mXFine) / 100.0 - 0.5;
    const double originY = model ? -0.5 : static_cast<double>(layer.mYFine) / 100.0 - 0.5;
    const double xs[4] = {static_cast<double>(left), static_cast<double>(left) + width, static_cast<double>(left),
                          static_cast<double>(left) + width};
    const double ys[4] = {static_cast<double>(top), static_cast<double>(top), static_cast<double>(top) + height,
                          static_cast<double>(top) + height};
    // Yaw about the vertical axis, pitch about the horizontal one, roll in the screen's plane:
    // roll first, then pitch, then yaw, as row vectors times the rotation matrices; the
    // screen is an orthogonal projection, so z only carries pitch into yaw.
    const float yaw = model ? 0.0f : Radians(layer.mTransformU);
    const float pitch = model ? 0.0f : Radians(layer.mTransformV);
    const float roll = model ? 0.0f : Radians(layer.mTransformW);
    const double pivotX = model ? 0.0 : static_cast<double>(layer.mTransformP) / 100.0;
    const double pivotY = model ? 0.0 : static_cast<double>(layer.mTransformQ) / 100.0;
    for (int i = 0; i < 4; ++i) {
        const double px = originX + xs[i] * scaleX - pivotX;
        const double py = originY + ys[i] * scaleY - pivotY;
        // With the pivot at 0, a corner at (100, 0) and a roll of 90 degrees give rx = 0 and ry =
        // 100; y grows downwards, so the turn looks clockwise.
        const double rx = px * std::cos(roll) - py * std::sin(roll);
        const double ry = px * std::sin(roll) + py * std::cos(roll);
        // Pitch shortens the height and yields the depth that yaw then shifts sideways. For rx = 0
        // and ry = 100, a pitch of 60 degrees gives qy = 50 and qz = 86.6, and a yaw of 30 degrees
        // makes sx = 43.3. Yaw leaves y alone, so qy is final.
        const double qy = ry * std::cos(pitch);
        const double qz = ry * std::sin(pitch);
        const double sx = rx * std::cos(yaw) + qz * std::sin(yaw);
        // The pivot was subtracted before the turns and is added back here, so that point stays
        // where it was.
        x[i] = static_cast<float>(sx + pivotX);
        y[i] = static_cast<float>(qy + pivotY);
    }
}

void DrawLayerGpu(const Layer& layer, const Layer* rule, const Layer* second) {
    const LayerTextures& tiles = layer.mTextures;
    // A released layer keeps its layout while its textures are 0, so the first tile's entry is
    // tested as well.
    if (!tiles.HasLayout() || tiles.mTextures[static_cast<size_t>(tiles.mSlot)] == 0) return;
    const uint32_t colour = DiffuseColour(layer.mBlendMode, layer.mAlpha);
    // The rule wins over the second layer. A vagueness of 0 falls through to the cross-fade or to
    // no effect, which also keeps the division by the vagueness below from meeting zero.
    const int pass = rule != nullptr && layer.mRuleVague >= 1 ? 1 : (second != nullptr ? 0 : -1);
    gpu::BeginPass(pass);
    int32_t top = 0;
    for (int row = 0; row < tiles.mRows; ++row) {
        const int32_t height = tiles.mRowHeights[static_cast<size_t>(row)];
        int32_t left = 0;
        for (int column = 0; column < tiles.mColumns; ++column) {
            const int32_t width = tiles.mColumnWidths[static_cast<size_t>(column)];
            // Tiles lie row after row from the slot: with slot 0 and 3 columns, row 1, column 2 is
            // entry 5.
            const size_t index = static_cast<size_t>(tiles.mSlot + row * tiles.mColumns + column);
            const uint32_t tile = tiles.mTextures[index];
            gpu::SetStageTexture(0, tile);
            gpu::SetStageTexture(1, SameTile(second, index));
            ApplyBlendMode(layer.mBlendMode, layer.mAlpha);
            gpu::EffectParameters effect;
            effect.mTexture1 = tile;
            effect.mAlphaVal = static_cast<float>(layer.mAlpha) / 256.0f;
            if (pass == 0) {
                effect.mTexture2 = SameTile(second, index);
                effect.mFadeVal = static_cast<float>(layer.mEffectLevel) / 256.0f;
            } else if (pass == 1) {
                effect.mTexture2 = SameTile(rule, index);
                const float vague = static_cast<float>(layer.mRuleVague);
                // The factor shrinks towards 0.5 as the vagueness grows. Level 256 gives 1.5 at
                // vagueness 1 and 1.0 at vagueness 2; level 128 at vagueness 4 gives 0.5 * 0.75 =
                // 0.375.
                effect.mFadeVal = static_cast<float>(layer.mRuleLevel) / 256.0f * (0.5f + 1.0f / vague);
                effect.mFadeVal2 = vague;
            }
            gpu::SetEffectParameters(effect);
            float x[4], y[4];
            TileCorners(layer, left, top, width, height, x, y);
            gpu::Vertex vertices[4];
            // Same corner order as TileCorners; changing one without the other would twist the
            // picture.
            const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
            for (int i = 0; i < 4; ++i) {
                vertices[i].mX = x[i];
                vertices[i].mY = y[i];
                vertices[i].mColour = colour;
                // Each coordinate set gets the same values, so the second or rule texture is read
                // at the same place as the tile.
                for (auto& coordinate : vertices[i].mTex) {
                    coordinate[0] = u[i];
                    coordinate[1] = v[i];
                }
            }
            gpu::DrawQuad(vertices);
            // Steps by the full tile width, including the transparent part beyond the image.
            left += width;
        }
        top += height;
    }
    // Leaves no effect pass active for whatever is drawn next.
    gpu::BeginPass(-1);
}

bool TransOffscreen(const gpu::RenderTarget& target, Layer& layer) {
    // The read below fills rows of the layer's width, four bytes a pixel, straight into its
    // buffer, so both sizes must agree.
    if (layer.Width() != target.mWidth || layer.Height() != target.mHeight) {
        ShowMessageBox({}, Utf8ToCp932("転送先バッファとオフスクリーンバッファのサイズが異なります。\r\n(%d, %d) --- (%d, %d)"),
                       {layer.Width(), layer.Height(), target.mWidth, target.mHeight});
        return false;
    }
    if (!layer.HasPixels()) return false;
    return gpu::ReadRenderTarget(target, layer.mImage.mPixels.Bytes(), layer.Width() * 4);
}

bool DrawGpuFrame() {
    if (!g_GpuDevice.mReady || g_ReadbackLayer == nullptr) return true;
    ObjectNode* screen = g_WindowRecords[0].mScreenLayer;
    gpu::SetRenderTarget(g_GpuDevice.mBackBuffer);
    gpu::ClearRenderTarget();
    const bool walked = screen == nullptr || DrawTree(screen);
    // Runs even after a stopped walk, so the read-back layer then holds what was drawn up to that
    // point.
    TransOffscreen(g_GpuDevice.mBackBuffer, *g_ReadbackLayer);
    return walked;
}

int GetSS(const Layer& source, ObjectNode* destination) {
    Layer* target = LayerOf(destination);
    if (!g_GpuDevice.mReady || target == nullptr) return 0;
    gpu::SetRenderTarget(g_GpuDevice.mGetSSTexture);
    // The target is shared by successive snapshots, so the previous one must be wiped.
    gpu::ClearRenderTarget();
    DrawLayerGpu(source, nullptr, nullptr);
    const int32_t width = g_GpuDevice.mGetSSTexture.mWidth, height = g_GpuDevice.mGetSSTexture.mHeight;
    // Gives the destination the target's size, which the size test in TransOffscreen requires.
    if (AllocImage(target->mImage, width, height, destination->mName) == nullptr) return -1;
    MarkAreaInParent(destination);
    TransOffscreen(g_GpuDevice.mGetSSTexture, *target);
    return 0;
}
