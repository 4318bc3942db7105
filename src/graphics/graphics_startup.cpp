#include "graphics/graphics_startup.h"

// The pixel primitives, their tiers and the blend tables belong to the graphics subsystem,
// which fills these steps; until its primitives exist there is nothing to choose or build.
void SelectPrimitiveTier() {}
void BuildBlendTables() {}
