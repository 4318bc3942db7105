#pragma once
// What the text needs of the layer tree, which the layer subsystem provides: a layer's pixels
// to stamp glyphs into, the marks that make a drawn area composed again, and the
// message-layer mark. Until that subsystem installs its record no node has pixels, so nothing
// is drawn, and marking does nothing.

#include <cstdint>

struct ObjectNode;

// BGRA pixels, top row first, pitch width x 4.
struct GlyphTarget {
    uint8_t* mPixels = nullptr;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

struct TextLayerAccess {
    // False when the node has no pixels (not a layer, or an empty one).
    bool (*mTarget)(ObjectNode* layer, GlyphTarget& target);
    // Glyph pixels were written inside the rectangle: the layer now has alpha and the area is
    // composed again.
    void (*mDrawn)(ObjectNode* layer, int32_t x, int32_t y, int32_t width, int32_t height);
    void (*mSetMessageMark)(ObjectNode* layer, bool marked);
};

namespace text_layer_defaults {
bool NoTarget(ObjectNode* layer, GlyphTarget& target);
void NoMark(ObjectNode* layer, int32_t x, int32_t y, int32_t width, int32_t height);
void NoMessageMark(ObjectNode* layer, bool marked);
}  // namespace text_layer_defaults

// The record before the layer subsystem installs its own: no pixels, no marks.
constexpr TextLayerAccess NoTextLayers() {
    using namespace text_layer_defaults;
    return {&NoTarget, &NoMark, &NoMessageMark};
}
void SetTextLayerAccess(const TextLayerAccess& access);
const TextLayerAccess& TextLayers();

// The layer subsystem calls this before a layer node is released: a message layer stops
// being one, and nothing is drawn until a new one is set.
void ForgetMessageLayer(const ObjectNode* layer);
