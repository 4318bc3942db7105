#pragma once
// Copying a layer into another (64 with its display properties, 65 the image and its model),
// swapping two layers' places (66, and 67 with their display state), and the copies through
// the GPU (68 the source's image into the destination's textures, 69 the source drawn by the
// GPU into the destination), which do nothing while layers are not drawn on the GPU.

#include <cstdint>

struct DrawCall;
struct DrawOperation;

int8_t CopyLayerWithProperties(DrawCall& call, const DrawOperation& row);
int8_t CopyLayerImage(DrawCall& call, const DrawOperation& row);
int8_t GpuPasteSprite(DrawCall& call, const DrawOperation& row);
int8_t GpuRender(DrawCall& call, const DrawOperation& row);
// The row's code is 1 for the swap that also exchanges the display state.
int8_t SwapLayers(DrawCall& call, const DrawOperation& row);
