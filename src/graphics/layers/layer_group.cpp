/*
 * Creates group layers and changes their size, keeping the group's pixel buffer in step with its
 * width and height. Both paths get a zeroed buffer from the same helper and then mark the group
 * for composition. Creation leaves the composing to later, while a size change composes the group
 * before it returns.
 */
#include "graphics/layers/layer_group.h"

#include "core/error_report.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/primitive_table.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

// A buffer for a group of width x height; a side of 0 means none. False after the report.
bool AllocGroupPixels(Layer& group, int32_t width, int32_t height, std::string_view path) {
    if (width == 0 || height == 0) {
        group.mImage.mPixels.Free();
        return true;
    }
    if (AllocImagePixels(group.mImage.mPixels, width, height, path) == nullptr) return false;
    ClearBytes(group.mImage.mPixels.Bytes(), group.mImage.ImageBytes());
    return true;
}

}  // namespace

ObjectNode* CreateGroupLayer(ObjectNode* parent, std::string_view path, int32_t width, int32_t height,
                             int64_t key) {
    if (path.empty()) {
        ReportError(900020, true);
        return nullptr;
    }
    // The buffer is allocated in a temporary layer first, so a failed allocation returns before
    // any node has entered the tree.
    Layer probe;
    probe.mImage.mWidth = width;
    probe.mImage.mHeight = height;
    if (!AllocGroupPixels(probe, width, height, path)) return nullptr;
    ObjectNode* node = CreateNode(parent, LastComponent(path), key, kNodeFolder);
    Layer* group = CreateLayerRecord(node);
    // The node is already in the tree at this point and has to be taken out again.
    if (group == nullptr) {
        DiscardNode(node);
        return nullptr;
    }
    group->mImage = std::move(probe.mImage);
    MarkWholeLayerChanged(*group);
    return node;
}

int SetGroupSize(ObjectNode* node, Layer& group, int32_t width, int32_t height, std::string_view path) {
    MarkLayerDirty(node);
    if (width <= 0 || height <= 0) {
        // Without a whole size the group keeps its buffer, which holds more than the new size.
        group.mImage.mWidth = width;
        group.mImage.mHeight = height;
        return 0;
    }
    // Kept so that a failed allocation can put the old size back.
    const int32_t oldWidth = group.Width(), oldHeight = group.Height();
    group.mImage.mWidth = width;
    group.mImage.mHeight = height;
    if (!AllocGroupPixels(group, width, height, path)) {
        group.mImage.mWidth = oldWidth;
        group.mImage.mHeight = oldHeight;
        return -1;
    }
    MarkWholeLayerChanged(group);
    MarkLayerDirty(node);
    // Pending visibility and opacity must take effect before the composition, or the group would
    // be drawn with the old values.
    ApplyPendingState(g_LayerRoot);
    return ComposeLayer(node, node->mParent != g_LayerRoot);
}
