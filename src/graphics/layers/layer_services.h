#pragma once
// What the windows and the message text get from the layer tree: sizes, pixels, positions
// and the marks that have a changed area composed again.

#include <cstdint>

struct ObjectNode;

// Installs the layer access of the windows.
void InstallLayerServices();

// A layer's pixels for drawing into from outside the tree (BGRA, top row first, pitch
// width x 4); false when the node has no pixels (not a layer, or an empty one).
bool LayerDrawingPixels(ObjectNode* node, uint8_t*& pixels, int32_t& width, int32_t& height);
// Pixels were drawn inside the rectangle: the layer has alpha now and the area is composed
// again.
void LayerPixelsDrawn(ObjectNode* node, int32_t x, int32_t y, int32_t width, int32_t height);
