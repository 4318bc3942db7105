#pragma once
// A window cut to the shape of a layer: the layer's pixels whose alpha is not 0 stay, the
// others let the desktop show through. Where the desktop cannot shape windows (Wayland) the
// shape is left out and the window stays rectangular.

struct ObjectNode;
struct WindowRecord;

// False when the layer has no pixels to take a shape from, or the window cannot take the shape
// (WINDOW_SET then yields for the pass, as when a region cannot be built).
bool ShapeWindowFromLayer(const WindowRecord& record, ObjectNode* layer);
