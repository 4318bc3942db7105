#pragma once
// Drawing the text of argument 11 into the source layer (63), one character after another
// from (x1, y1) in the colour V, with the font slot of argument 62.

#include <cstdint>

struct DrawCall;

void DrawLayerText(const DrawCall& call);
