/*
 * Keeps the layer functions the text draws through as one record in the shared state, replaced
 * whole by SetTextLayerAccess, and supplies defaults that do nothing.
 */
#include "text/text_layer_access.h"

#include "text/state.h"

namespace text_layer_defaults {
bool NoTarget(ObjectNode*, GlyphTarget&) { return false; }
void NoMark(ObjectNode*, int32_t, int32_t, int32_t, int32_t) {}
void NoMessageMark(ObjectNode*, bool) {}
}  // namespace text_layer_defaults

void SetTextLayerAccess(const TextLayerAccess& access) { g_TextLayerAccess = access; }

const TextLayerAccess& TextLayers() { return g_TextLayerAccess; }

void ForgetMessageLayer(const ObjectNode* layer) {
    // Releasing another layer leaves the message's own in place.
    if (layer != nullptr && g_MessageText.mLayer == layer) g_MessageText.mLayer = nullptr;
}
