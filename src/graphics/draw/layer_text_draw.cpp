/*
 * Hands the text to the linked drawing routine, after selecting a font slot if one was given;
 * LayerDrawCommand resets that slot afterwards.
 */
#include "graphics/draw/layer_text_draw.h"

#include "graphics/draw/draw_call.h"
#include "graphics/text_links.h"
#include "script/argument_fetch.h"

void DrawLayerText(const DrawCall& call) {
    const LayerTextLinks& text = LayerText();
    if (ArgGiven(kDrawFont) != 0) text.mSelectFontSlot(static_cast<int32_t>(ArgInt(kDrawFont)));
    text.mDrawText(call.mSourceNode, ArgString(kDrawText), call.mX1, call.mY1, call.V() & 0xFFFFFF);
}
