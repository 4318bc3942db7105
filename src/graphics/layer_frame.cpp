/*
 * Passes the layer root to ApplyPendingState; without a root nothing happens.
 */
#include "graphics/layer_frame.h"

#include "graphics/layers/layer_marks.h"
#include "script/state.h"

void ApplyPendingLayerState() {
    if (g_LayerRoot != nullptr) ApplyPendingState(g_LayerRoot);
}
