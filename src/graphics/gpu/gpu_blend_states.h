#pragma once
// The GPU states of each blend mode: how the texture stages combine the tile with the diffuse
// colour, and the blend equation with the picture already drawn. Modes without a row change
// nothing, so the states of the draw before stay.

#include <cstdint>

// The diffuse colour of a layer drawn at opacity `alpha` (0..256) in the mode.
uint32_t DiffuseColour(uint8_t blendMode, int32_t alpha);
// Sets the states of the mode; the texture factor of mode 0 carries the opacity.
void ApplyBlendMode(uint8_t blendMode, int32_t alpha);
