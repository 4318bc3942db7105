#pragma once
// What LAYER_GET reads from a layer's pixels: one pixel in one of three forms, the layer's
// place on the screen, and the box around the pixels that are not fully transparent.

#include <cstdint>

#include "graphics/layers/layer.h"

struct ObjectNode;

enum class PixelForm : uint8_t {
    kColor,  // blue + 256 green + 65536 red
    kAlpha,  // the alpha byte
    kWhole,  // the four bytes as a signed 32-bit number
};

// The pixel (x, y) of the layer's own image in that form; -1 when the point lies outside the
// image or the layer holds no pixels.
int64_t LayerPixel(const Layer& layer, int64_t x, int64_t y, PixelForm form);

// The layer's top-left corner on the screen: the positions of the node and of every ancestor
// below the tree root, added up.
void ScreenPosition(const ObjectNode& node, int64_t& x, int64_t& y);

// The pixel of the layer under the screen point (x, y) in that form; -1 when none is there.
int64_t LayerPixelOnScreen(const ObjectNode& node, const Layer& layer, int64_t x, int64_t y, PixelForm form);

// Smallest and largest column and row of the pixels whose alpha is not 0; all four -1 when
// there is none.
LayerRect VisibleBounds(const Layer& layer);
