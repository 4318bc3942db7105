/*
 * Holds the do-nothing text operations and swaps in real ones entry by entry.
 */
#include "graphics/text_links.h"

#include "graphics/state.h"

namespace text_link_defaults {
void KeepFontSlot(int32_t) {}
void DrawNoText(ObjectNode*, std::string_view, int64_t, int64_t, uint32_t) {}
void NobodyHoldsLayer(const ObjectNode*) {}
}  // namespace text_link_defaults

void SetLayerTextLinks(const LayerTextLinks& links) {
    // A null entry never replaces an installed one, so links can arrive in several calls, and a
    // default-constructed set changes nothing.
    if (links.mSelectFontSlot != nullptr) g_LayerTextLinks.mSelectFontSlot = links.mSelectFontSlot;
    if (links.mDrawText != nullptr) g_LayerTextLinks.mDrawText = links.mDrawText;
    if (links.mLayerReleased != nullptr) g_LayerTextLinks.mLayerReleased = links.mLayerReleased;
}

const LayerTextLinks& LayerText() { return g_LayerTextLinks; }
