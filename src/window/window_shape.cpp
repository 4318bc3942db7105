/*
 * Cuts a window to a layer's outline by passing the layer's pixels to the video code, four bytes
 * each, rows without padding.
 */
#include "window/window_shape.h"

#include "window/state.h"

bool ShapeWindowFromLayer(const WindowRecord& record, ObjectNode* layer) {
    const WindowLayerAccess& access = LayerAccess();
    int32_t width = 0, height = 0;
    const uint8_t* pixels = access.mPixels(layer);
    if (!access.mSize(layer, width, height) || width <= 0 || height <= 0 || pixels == nullptr) return false;
    return video::SetWindowShape(record.mHwnd, pixels, width, height, width * 4);
}
