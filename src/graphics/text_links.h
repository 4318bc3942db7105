#pragma once
// What the layer tree needs of the text subsystem beside it: LAYER_DRAW's text, drawn with
// the text's glyph renderer and font slots, and the message text's reference to a layer,
// dropped when that layer is released. The shell installs the text's operations at start-up;
// until then no text is drawn and a released layer concerns nobody but the windows.

#include <cstdint>
#include <string_view>

struct ObjectNode;

struct LayerTextLinks {
    // The font slot of the drawing that follows (0 again once LAYER_DRAW ends).
    void (*mSelectFontSlot)(int32_t slot) = nullptr;
    // The Shift-JIS text into the layer's pixels from (x, y), character after character, in
    // the colour (0xRRGGBB) with the current font slot.
    void (*mDrawText)(ObjectNode* layer, std::string_view text, int64_t x, int64_t y, uint32_t color) = nullptr;
    // The layer node is about to be released.
    void (*mLayerReleased)(const ObjectNode* layer) = nullptr;
};

namespace text_link_defaults {
void KeepFontSlot(int32_t slot);
void DrawNoText(ObjectNode* layer, std::string_view text, int64_t x, int64_t y, uint32_t color);
void NobodyHoldsLayer(const ObjectNode* layer);
}  // namespace text_link_defaults

constexpr LayerTextLinks NoLayerTextLinks() {
    using namespace text_link_defaults;
    return {&KeepFontSlot, &DrawNoText, &NobodyHoldsLayer};
}

// Installs the non-empty entries of `links`; the others keep what they had.
void SetLayerTextLinks(const LayerTextLinks& links);
const LayerTextLinks& LayerText();
