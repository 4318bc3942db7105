/*
 * Draws one string into a layer, glyph by glyph. The font slot and the call's colour are gathered
 * into one style, then the text is walked as Shift-JIS bytes, and what DrawGlyph returns moves the
 * pen along x while y stays fixed.
 */
#include "graphics/draw/layer_text_draw.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/sjis.h"
#include "graphics/draw/draw_call.h"
#include "script/argument_fetch.h"
#include "text/font_list.h"
#include "text/glyph_draw.h"
#include "text/state.h"

namespace {

// Saturates instead of wrapping, so 2^31 becomes 2147483647 and not a negative position.
int32_t ToPen(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void DrawLayerText(const DrawCall& call) {
    // Has to come before the lookup below, which reads g_CurrentFontSlot.
    if (ArgGiven(kDrawFont) != 0) SelectFontSlot(static_cast<int32_t>(ArgInt(kDrawFont)));
    const FontSlot& slot = g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)];
    GlyphStyle style;
    style.mColor = call.V() & 0xFFFFFF;
    style.mColor2 = -1;
    style.mGradient = slot.mGradient;
    style.mRotation = slot.mRotation;
    style.mSize = slot.mSize;
    style.mCellHeight = slot.mCellHeight;
    style.mBold = slot.mBold;
    style.mSmoothing = slot.mSmoothing;
    style.mOverwrite = slot.mOverwrite;

    const auto* text = reinterpret_cast<const uint8_t*>(ArgString(kDrawText));
    const size_t length = std::strlen(ArgString(kDrawText));
    // Summed in 64 bits and narrowed only for each glyph.
    int64_t x = call.mX1;
    const int32_t y = ToPen(call.mY1);
    for (size_t i = 0; i < length;) {
        // A lead byte at the very end has no second byte and is drawn alone.
        const bool twoByte = IsSjisLeadByte(text[i]) && i + 1 < length;
        // The bytes 0x82 0xA0 give the code 0x82A0.
        const uint16_t code = twoByte ? static_cast<uint16_t>(text[i] << 8 | text[i + 1]) : text[i];
        x += DrawGlyph(code, style, 0, ToPen(x), y, call.mSourceNode);
        i += twoByte ? 2 : 1;
    }
}
