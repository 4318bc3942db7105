/*
 * Hands out the callbacks through which windows reach layers and menu bars, and clears the
 * windows' pointers to a layer about to be released.
 */
#include "window/layer_access.h"

#include "window/state.h"

void SetWindowLayerAccess(const WindowLayerAccess& access) { g_LayerAccess = access; }

const WindowLayerAccess& LayerAccess() { return g_LayerAccess; }

void SetMenuBarBuilder(MenuBarBuilder builder) { g_MenuBarBuilder = builder; }

void ShowMenuBar(int32_t windowIndex) {
    if (g_MenuBarBuilder != nullptr) g_MenuBarBuilder(windowIndex, true);
}

void RemoveMenuBar(int32_t windowIndex) {
    if (g_MenuBarBuilder != nullptr) g_MenuBarBuilder(windowIndex, false);
}

void ForgetWindowLayer(const ObjectNode* layer) {
    for (WindowRecord& record : g_WindowRecords) {
        // Several records, or both fields of one, may hold the same layer, so the search does not
        // stop at a match.
        if (record.mScreenLayer == layer) record.mScreenLayer = nullptr;
        if (record.mDragLayer == layer) record.mDragLayer = nullptr;
    }
}
