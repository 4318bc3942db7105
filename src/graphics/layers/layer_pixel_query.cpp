/*
 * Reads pixels and positions for scripts without changing any layer. A screen query adds up the
 * offsets along the tree, turns the point into image coordinates and passes it to LayerPixel,
 * which picks the bytes. Pixel reads depend on Readable, and -1 stands for nothing found.
 */
#include "graphics/layers/layer_pixel_query.h"

#include <algorithm>

#include "script/object_tree.h"

namespace {

// A layer whose image was never allocated has a size but nothing to read.
bool Readable(const Layer& layer) {
    return layer.HasPixels() && layer.mImage.mPixels.Size() >= layer.mImage.ImageBytes();
}

}  // namespace

int64_t LayerPixel(const Layer& layer, int64_t x, int64_t y, PixelForm form) {
    // Compared in 64 bits before Row gets a 32-bit number, so a huge coordinate cannot be cut down
    // to a valid one.
    if (!Readable(layer) || x < 0 || y < 0 || x >= layer.Width() || y >= layer.Height()) return -1;
    const uint8_t* p = layer.mImage.Row(static_cast<int32_t>(y)) + static_cast<size_t>(x) * 4;
    // Blue 10, green 20 and red 30 give 10 + 5120 + 1966080 = 1971210.
    const uint32_t color = p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16;
    switch (form) {
        case PixelForm::kColor: return color;
        case PixelForm::kAlpha: return p[3];
        // The alpha byte lands in the sign bit's byte, so opaque pixels come out negative: opaque
        // red, 0xFFFF0000, is -65536.
        case PixelForm::kWhole: return static_cast<int32_t>(color | static_cast<uint32_t>(p[3]) << 24);
    }
    return -1;
}

void ScreenPosition(const ObjectNode& node, int64_t& x, int64_t& y) {
    x = 0;
    y = 0;
    for (const ObjectNode* n = &node; n->mParent != nullptr; n = n->mParent) {
        const Layer* layer = LayerOf(n);
        // A node without a layer adds no offset, but its ancestors still count.
        if (layer == nullptr) continue;
        x = WrappingAdd(x, layer->mX);
        y = WrappingAdd(y, layer->mY);
    }
}

int64_t LayerPixelOnScreen(const ObjectNode& node, const Layer& layer, int64_t x, int64_t y, PixelForm form) {
    int64_t left = 0, top = 0;
    ScreenPosition(node, left, top);
    if (x < left || y < top) return -1;
    // With the point at or right of the corner the unsigned difference is exact, even where
    // the signed one would leave the 64-bit range.
    const uint64_t dx = static_cast<uint64_t>(x) - static_cast<uint64_t>(left);
    const uint64_t dy = static_cast<uint64_t>(y) - static_cast<uint64_t>(top);
    // A negative size is raised to 0 first, as it would turn into a huge unsigned limit.
    if (dx >= static_cast<uint64_t>(std::max(layer.Width(), 0)) || dy >= static_cast<uint64_t>(std::max(layer.Height(), 0)))
        return -1;
    return LayerPixel(layer, static_cast<int64_t>(dx), static_cast<int64_t>(dy), form);
}

LayerRect VisibleBounds(const Layer& layer) {
    LayerRect box{-1, -1, -1, -1};
    if (!Readable(layer)) return box;
    for (int32_t y = 0; y < layer.Height(); ++y) {
        const uint8_t* row = layer.mImage.Row(y);
        for (int32_t x = 0; x < layer.Width(); ++x) {
            if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
            // A top of -1 means no pixel found yet. Rows are visited downwards, so the first hit
            // fixes the top for good and each later one can set the bottom directly. A single
            // pixel at (3, 4) gives {3, 4, 3, 4}.
            if (box.mTop < 0) {
                box = LayerRect{x, y, x, y};
                continue;
            }
            box.mLeft = std::min<int64_t>(box.mLeft, x);
            box.mRight = std::max<int64_t>(box.mRight, x);
            box.mBottom = y;
        }
    }
    return box;
}
