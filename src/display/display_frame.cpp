/*
 * Walks the window records to compose, then to present, each pass stopping at the first failure;
 * dirty areas are cleared last because presentation reads them.
 */
#include "display/display_frame.h"

#include "display/window_composition.h"
#include "graphics/layers/layer_marks.h"
#include "script/state.h"
#include "window/state.h"

int ComposeWindows() {
    for (WindowRecord& window : g_WindowRecords)
        if (ComposeWindow(window) != 0) return -1;
    return 0;
}

int PresentWindows() {
    for (WindowRecord& window : g_WindowRecords)
        if (PresentWindow(window) != 0) return -1;
    return 0;
}

void ClearDirtyAreas() {
    if (g_LayerRoot != nullptr) ResetPresentRects(g_LayerRoot);
}
