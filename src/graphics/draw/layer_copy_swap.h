#pragma once
// Copying a layer into another (64 with its display properties, 65 the image alone) and
// swapping two layers' places (66, and 67 with their display state).

#include <cstdint>

struct DrawCall;
struct DrawOperation;

int8_t CopyLayerWithProperties(DrawCall& call, const DrawOperation& row);
int8_t CopyLayerImage(DrawCall& call, const DrawOperation& row);
// The row's code is 1 for the swap that also exchanges the display state.
int8_t SwapLayers(DrawCall& call, const DrawOperation& row);
