#include "graphics/layer_frame.h"

// Layers and their pending state belong to the graphics subsystem, which fills this step.
void ApplyPendingLayerState() {}
