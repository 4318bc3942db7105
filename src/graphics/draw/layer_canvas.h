#pragma once
// The operations that change an image's size around its contents: trimming transparent
// borders (40) and enlarging or cutting the canvas by margins (41).

#include <cstdint>

struct DrawCall;
struct DrawOperation;

int8_t TrimLayer(DrawCall& call, const DrawOperation& row);
int8_t ResizeCanvas(DrawCall& call, const DrawOperation& row);
