#pragma once
// What the windows need of the layer tree, which the layer subsystem provides: a layer's
// size and pixels, its place on the screen layer, and the marks that make it composed and
// presented again. Until that subsystem installs its record, layers have no known size and no
// pixels, and marking does nothing.

#include <cstdint>

struct ObjectNode;

struct WindowLayerAccess {
    // False when the node has no layer size (not a layer).
    bool (*mSize)(ObjectNode* layer, int32_t& width, int32_t& height);
    // The layer's BGRA pixels, top row first, pitch width x 4; null when it has none.
    const uint8_t* (*mPixels)(ObjectNode* layer);
    // The layer's position in its screen layer: the sum of its own and its parents' offsets.
    void (*mAbsolutePosition)(ObjectNode* layer, int64_t& x, int64_t& y);
    // The whole layer is composed and presented again.
    void (*mMarkFullyChanged)(ObjectNode* layer);
    // A window's screen layer moves from `previous` (may be null) to `next`.
    void (*mChangeScreenLayer)(ObjectNode* previous, ObjectNode* next);
};

void SetWindowLayerAccess(const WindowLayerAccess& access);
const WindowLayerAccess& LayerAccess();

// The menu bar of a window, built by the menu subsystem from the record's menu name (in full
// screen the main window's goes to the menu strip), or taken away; until the subsystem
// installs its builder the name is only kept.
using MenuBarBuilder = void (*)(int32_t windowIndex, bool shown);
void SetMenuBarBuilder(MenuBarBuilder builder);
void ShowMenuBar(int32_t windowIndex);
void RemoveMenuBar(int32_t windowIndex);

// The layer subsystem calls this before a layer node is released, so no window keeps it.
void ForgetWindowLayer(const ObjectNode* layer);
