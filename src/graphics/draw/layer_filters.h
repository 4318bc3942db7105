#pragma once
// The operations whose pixel work lives in the image effects: scaling (24-28), rotation (29),
// the filters over a rectangle (31-33, 42, 44-57, 61), and the threshold and fills that work in
// place (43, 58-60). Each takes its effect code, value limit and rectangle rule from its row.

#include <cstdint>

struct DrawCall;
struct DrawOperation;

int8_t ScaleLayer(DrawCall& call, const DrawOperation& row);
int8_t RotateLayer(DrawCall& call, const DrawOperation& row);
int8_t FilterLayer(DrawCall& call, const DrawOperation& row);
int8_t ThresholdLayer(DrawCall& call, const DrawOperation& row);
int8_t FillLayer(DrawCall& call, const DrawOperation& row);
