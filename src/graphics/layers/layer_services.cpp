#include "graphics/layers/layer_services.h"

#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"
#include "script/object_tree.h"
#include "window/layer_access.h"

namespace {

bool LayerSize(ObjectNode* node, int32_t& width, int32_t& height) {
    const Layer* layer = LayerOf(node);
    if (layer == nullptr) return false;
    width = layer->Width();
    height = layer->Height();
    return true;
}

const uint8_t* LayerPixels(ObjectNode* node) {
    const Layer* layer = LayerOf(node);
    return layer != nullptr && layer->HasPixels() ? layer->mImage.mPixels.Bytes() : nullptr;
}

// The sum of the offsets of the node and of every ancestor below the tree's root.
void AbsolutePosition(ObjectNode* node, int64_t& x, int64_t& y) {
    x = y = 0;
    for (const ObjectNode* n = node; n != nullptr && n->mParent != nullptr; n = n->mParent) {
        const Layer* layer = LayerOf(n);
        if (layer == nullptr) return;
        x = WrappingAdd(x, layer->mX);
        y = WrappingAdd(y, layer->mY);
    }
}

void MarkFullyChanged(ObjectNode* node) {
    if (Layer* layer = LayerOf(node)) MarkWholeLayerChanged(*layer);
}

// Windows and the message text keep their own references to layer nodes; a deleted layer is
// forgotten by all of them (DeleteLayerNode), so a change of reference needs no mark.
void KeepScreenLayerChange(ObjectNode*, ObjectNode*) {}

}  // namespace

void InstallLayerServices() {
    SetWindowLayerAccess({&LayerSize, &LayerPixels, &AbsolutePosition, &MarkFullyChanged, &KeepScreenLayerChange});
}

bool LayerDrawingPixels(ObjectNode* node, uint8_t*& pixels, int32_t& width, int32_t& height) {
    Layer* layer = LayerOf(node);
    if (layer == nullptr || !layer->HasPixels()) return false;
    pixels = layer->mImage.mPixels.Bytes();
    width = layer->Width();
    height = layer->Height();
    return true;
}

void LayerPixelsDrawn(ObjectNode* node, int32_t, int32_t, int32_t, int32_t) {
    Layer* layer = LayerOf(node);
    if (layer == nullptr) return;
    layer->mImage.mHasAlpha = 1;
    MarkAreaInParent(node);
}
