#pragma once
// The graphics subsystem's part of start-up.

// Chooses the processor tier of the pixel primitives (start-up step 4).
void SelectPrimitiveTier();
// Builds the 8-bit multiply/divide tables and the blend routine tables (one-time tables).
void BuildBlendTables();
