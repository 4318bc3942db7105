/*
 * Manages the life of layer records and the arithmetic on their positions. Payload handlers create
 * records for tree nodes, and further nodes may share one by raising its count. Releasing a node's
 * payload lowers that count, and the last release also drops the textures, the model and the
 * readback reference. LayerOf is the checked way from a node back to its record.
 */
#include "graphics/layers/layer.h"

#include <limits>
#include <new>

#include "config/state.h"
#include "core/error_report.h"
#include "graphics/gpu/state.h"
#include "graphics/gpu/texture_tiles.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/models/model_layer.h"
#include "graphics/primitive_table.h"
#include "script/object_tree.h"
#include "window/state.h"

namespace {

// A sum can overflow only when both operands have the same sign, so the sign of b tells which end
// was passed: the maximum plus 5 stays at the maximum.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The main window's game screen; before the window exists, the configured size.
void GameScreenSize(int32_t& width, int32_t& height) {
    // Each side falls back on its own.
    width = g_WindowRecords[0].mWidth > 0 ? g_WindowRecords[0].mWidth : g_GameWidth;
    height = g_WindowRecords[0].mHeight > 0 ? g_WindowRecords[0].mHeight : g_GameHeight;
}

Layer* NewLayer() {
    try {
        return new Layer;
    } catch (const std::bad_alloc&) {
        ReportError(100010, true);
        return nullptr;
    }
}

// The root's record: the screen's size, never composed, so without pixels.
void* CreateScreenRecord(ObjectNode*) {
    Layer* layer = NewLayer();
    if (layer != nullptr) GameScreenSize(layer->mImage.mWidth, layer->mImage.mHeight);
    return layer;
}

// The group the tree starts with (W0): a cleared buffer of the screen's size, all of it dirty.
void* CreateScreenGroup(ObjectNode* node) {
    Layer* layer = NewLayer();
    if (layer == nullptr) return nullptr;
    int32_t width = 0, height = 0;
    GameScreenSize(width, height);
    layer->mImage.mWidth = width;
    layer->mImage.mHeight = height;
    // When the allocation fails the record is still returned, with its size but no pixels;
    // composition tests HasPixels and passes over it.
    if (width > 0 && height > 0 && AllocImagePixels(layer->mImage.mPixels, width, height, node->mName) != nullptr)
        ClearBytes(layer->mImage.mPixels.Bytes(), layer->mImage.ImageBytes());
    MarkWholeLayerChanged(*layer);
    return layer;
}

void ReleaseLayerRecord(void* payload) {
    auto* layer = static_cast<Layer*>(payload);
    // The count starts at 1 for the creating node, so with one sharer the first release leaves 1
    // and stops here.
    if (--layer->mSharedCount > 0) return;
    // What the GPU and the model library hold for the record goes with it.
    ReleaseLayerTextures(*layer, false);
    if (layer->mModelPlayer != nullptr) {
        ReleaseModel(*layer);
        g_RedrawRequest = true;
    }
    // A pending readback must not keep a pointer to the record freed next.
    if (g_ReadbackLayer == layer) g_ReadbackLayer = nullptr;
    delete layer;
}

}  // namespace

Layer* LayerOf(const ObjectNode* node) {
    if (node == nullptr || node->mPayload == nullptr) return nullptr;
    // The payload is an untyped pointer, so its kind has to be checked before the cast.
    if (node->mPayloadKind != PayloadKind::Layer && node->mPayloadKind != PayloadKind::Screen) return nullptr;
    return static_cast<Layer*>(node->mPayload);
}

void ForEachLayer(ObjectNode* first, void (*visit)(Layer&)) {
    // The next sibling is read after the visit, so the callback must not free the node.
    for (ObjectNode* node = first; node != nullptr; node = node->mNext) {
        ForEachLayer(node->mFirstChild, visit);
        if (Layer* layer = LayerOf(node)) visit(*layer);
    }
}

Layer* CreateLayerRecord(ObjectNode* node) {
    Layer* layer = NewLayer();
    if (layer != nullptr) SetNodePayload(node, PayloadKind::Layer, layer);
    return layer;
}

void ShareLayerRecord(ObjectNode* node, Layer* layer) {
    ++layer->mSharedCount;
    SetNodePayload(node, PayloadKind::Layer, layer);
}

bool LayerNameFits(std::string_view text) {
    if (text.size() <= kLayerNameLimit) return true;
    ReportErrorAtF(100245, true, {text, static_cast<long long>(kLayerNameLimit)});
    return false;
}

LayerRect RectInParent(const Layer& layer) {
    // Edges are inclusive: x 10 with width 100 gives right 109, and width 0 gives a right edge
    // left of the left one.
    return {layer.mX, layer.mY, SaturatingAdd(layer.mX, static_cast<int64_t>(layer.Width()) - 1),
            SaturatingAdd(layer.mY, static_cast<int64_t>(layer.Height()) - 1)};
}

LayerRect WholeRect(const Layer& layer) {
    return {0, 0, static_cast<int64_t>(layer.Width()) - 1, static_cast<int64_t>(layer.Height()) - 1};
}

int64_t WrappingAdd(int64_t a, int64_t b) {
    // Unsigned addition wraps by definition, whereas signed overflow would be undefined.
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

int64_t WrappingMul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

void InstallLayerPayloads() {
    SetPayloadHandlers(PayloadKind::Screen, {&CreateScreenRecord, &ReleaseLayerRecord});
    SetPayloadHandlers(PayloadKind::Layer, {&CreateScreenGroup, &ReleaseLayerRecord});
}
