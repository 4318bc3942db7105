#pragma once
// The model library's part of each frame and of the GPU device's life: advancing every live
// model by the time that passed, asking whether one changed, drawing a model into its layer's
// tile, and keeping the players over a re-creation of the device.

#include <cstdint>

#include "graphics/models/model_bridge.h"
#include "platform/gpu/gpu_device.h"

struct Layer;

// Before the frame's wait: each model with time pending advances by it (in frames), then each
// live model's pending time becomes `elapsedMs` (16.666 after a pause of more than 10 s).
void AdvanceModels(uint32_t elapsedMs);
// Whether any live model changed since it was last drawn.
bool ModelsChanged();
// The layer's model drawn into its tile (cleared first) with the screen size and the layer's
// model values R, S, T; the back buffer is the target again afterwards.
void DrawModelIntoTile(const Layer& layer, const gpu::RenderTarget& backBuffer);
// Before the device goes: each player keeps its state and frees what it holds on the GPU,
// and the driver is released (a new device brings a new one).
void SaveModelsForRecreation();
// After the new device exists: the layer's player holds its GPU objects again.
void RestoreModel(Layer& layer);
