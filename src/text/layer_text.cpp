/*
 * Draws a Shift-JIS string into a layer glyph by glyph, with one style copied from the current
 * font slot. DrawGlyph's result moves x along after each character while y stays fixed, so the
 * string forms a single line without wrapping.
 */
#include "text/layer_text.h"

#include <algorithm>
#include <limits>

#include "common/sjis.h"
#include "text/glyph_draw.h"
#include "text/state.h"

namespace {

// Clamps because a plain cast would wrap a far-off position back into view: 4294967301 would
// become 5.
int32_t ToPen(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void DrawTextIntoLayer(ObjectNode* layer, std::string_view text, int64_t x, int64_t y, uint32_t color) {
    const FontSlot& slot = g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)];
    GlyphStyle style;
    style.mColor = color;
    style.mColor2 = -1;
    style.mGradient = slot.mGradient;
    style.mRotation = slot.mRotation;
    style.mSize = slot.mSize;
    style.mCellHeight = slot.mCellHeight;
    style.mBold = slot.mBold;
    style.mSmoothing = slot.mSmoothing;
    style.mOverwrite = slot.mOverwrite;

    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t length = text.size();
    const int32_t pen = ToPen(y);
    for (size_t i = 0; i < length;) {
        // The length test guards the read of the second byte. The bytes 0x82 0xA0 give the code
        // 0x82A0 and move i by 2.
        const bool twoByte = IsSjisLeadByte(bytes[i]) && i + 1 < length;
        const uint16_t code = twoByte ? static_cast<uint16_t>(bytes[i] << 8 | bytes[i + 1]) : bytes[i];
        x += DrawGlyph(code, style, 0, ToPen(x), pen, layer);
        i += twoByte ? 2 : 1;
    }
}
