#include "display/state.h"
#include "display/window_composition.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "shell/window/window_record.h"

bool WindowShown(const WindowRecord& window) { return window.mHwnd >= 0 && window.mVisible != 0; }

int ComposeWindow(WindowRecord& window) {
    const auto index = static_cast<size_t>(window.mIndex);
    Layer* group = LayerOf(window.mScreenLayer);
    if (!WindowShown(window) || group == nullptr || group->mVisible == 0) {
        g_WindowComposedWhole[index] = false;
        return 0;
    }
    // A window the desktop has just shown is painted whole, as its first paint message asks;
    // the headless desktop sends none, and a shown screen layer needs the same.
    if (!g_WindowComposedWhole[index]) {
        MarkWholeLayerChanged(*group);
        g_WindowComposedWhole[index] = true;
    }
    g_WindowPresented[index] = true;
    if (group->mChanged == 0) return 0;
    return ComposeLayer(window.mScreenLayer, false);
}
