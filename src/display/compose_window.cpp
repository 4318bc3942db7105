#include "display/gpu_setup.h"
#include "display/state.h"
#include "display/window_composition.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "window/window_record.h"

bool WindowShown(const WindowRecord& window) { return window.mHwnd >= 0 && window.mVisible != 0; }

int ComposeWindow(WindowRecord& window) {
    const auto index = static_cast<size_t>(window.mIndex);
    Layer* group = LayerOf(window.mScreenLayer);
    if (!WindowShown(window) || group == nullptr || group->mVisible == 0) {
        g_WindowComposedLayer[index] = nullptr;
        return 0;
    }
    // A window just shown, or showing another screen layer, is composed whole, groups inside
    // included: the marks of the frames in which nothing was composed for that layer have been
    // cleared with every presentation since. The desktop's first paint asks the same of the
    // screen layer; the headless desktop sends none.
    if (g_WindowComposedLayer[index] != window.mScreenLayer) {
        MarkGroupsChanged(window.mScreenLayer);
        g_WindowComposedLayer[index] = window.mScreenLayer;
    }
    if (index == 0) RunGpuFrame();
    g_WindowPresented[index] = true;
    if (group->mChanged == 0) return 0;
    return ComposeLayer(window.mScreenLayer, false);
}
