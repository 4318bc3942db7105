#pragma once
// LAYER_DRAW (command slot 2): one drawing or image operation on layers, chosen by the first
// selector argument given.

#include <cstdint>

int8_t LayerDrawCommand();
