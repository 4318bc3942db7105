#pragma once
// The tables that turn a 4 x 4 block of the four-times glyph bitmap into an opacity.

// Fills g_CoverageTable and g_CoverageAlpha.
void BuildCoverageTables();
