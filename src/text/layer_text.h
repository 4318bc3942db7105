#pragma once
// LAYER_DRAW's text: a Shift-JIS text drawn into a layer with the current font slot, the way
// the text subsystem draws its glyphs. The shell hands this to the layer tree.

#include <cstdint>
#include <string_view>

struct ObjectNode;

// Draws character after character from (x, y) in the colour (0xRRGGBB); a lead byte at the
// very end has no second byte and is drawn alone.
void DrawTextIntoLayer(ObjectNode* layer, std::string_view text, int64_t x, int64_t y, uint32_t color);
