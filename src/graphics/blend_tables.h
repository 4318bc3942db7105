#pragma once
// Building the lookup tables of the primitives and the blend routines (state.h holds them).

// g_Lerp256Table, g_Lerp255Table and the second multiply table, which the engine builds first.
void BuildLerpTables();
// The remaining tables in their fixed order, from g_AlphaDivTable to g_PinLightTable.
void BuildLookupTables();
