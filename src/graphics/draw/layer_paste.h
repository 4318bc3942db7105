#pragma once
// The operations that combine the source image with other layers at (x1, y1): paste (34),
// paste with the destination's opacity (35), cross-fade (36), rule transition (37), and the
// difference (38) and equality (39) images.

#include <cstdint>

struct DrawCall;
struct DrawOperation;

int8_t PasteLayer(DrawCall& call, const DrawOperation& row);
int8_t PasteWithDestOpacity(DrawCall& call, const DrawOperation& row);
int8_t CrossFadeLayers(DrawCall& call, const DrawOperation& row);
int8_t RuleTransition(DrawCall& call, const DrawOperation& row);
// Both compare images; the row's code tells them apart (0 difference, 1 equality).
int8_t CompareLayers(DrawCall& call, const DrawOperation& row);
