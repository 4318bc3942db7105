#pragma once
// Layers drawn on the GPU in shader mode: the texture layers and character models of the main
// window's tree, in tree order, into the device's back buffer, which is then read back into
// the read-back layer; that layer takes part in the CPU composition like any other. Also the
// snapshot of one layer alone (GetSS).

#include <cstdint>

#include "platform/gpu/gpu_device.h"

struct Layer;
struct ObjectNode;

// The corners of a tile of the layer on the screen: the fine position less half a pixel, the
// tile's offset scaled, then turned by yaw U, pitch V and roll W (hundredths of a degree) about
// (P, Q) (hundredths of a pixel). Top left, top right, bottom left, bottom right.
void TileCorners(const Layer& layer, int32_t left, int32_t top, int32_t width, int32_t height, float (&x)[4], float (&y)[4]);

// Draws the layer's tiles with its blend mode, the rule transition (pass 1) when a rule layer
// with a vagueness of 1 or more is given, else the cross-fade into the second layer (pass 0)
// when one is given.
void DrawLayerGpu(const Layer& layer, const Layer* rule, const Layer* second);

// One GPU frame into the back buffer, read back into the read-back layer. Nothing without a
// read-back layer. False when a rule or second layer name did not resolve (the walk stopped).
bool DrawGpuFrame();

// Copies a render target into the layer's pixels; a layer of another size than the target
// shows the size message and keeps its pixels.
bool TransOffscreen(const gpu::RenderTarget& target, Layer& layer);

// The source layer drawn alone into the snapshot target and read back into the destination,
// which becomes a layer of the screen's size. -1 after a report (no memory, too wide).
int GetSS(const Layer& source, ObjectNode* destination);
