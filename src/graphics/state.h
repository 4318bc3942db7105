#pragma once
// The process-wide state of the graphics subsystem: the processor features and the tier of the
// primitive table, the two tier switches, every lookup table of the primitives and the blend
// routines, the blend routine table and the rule weights. Defined together in state.cpp.
// Written once at start-up (the rule weights before each rule-steered draw) and only read
// afterwards.

#include <array>
#include <cstdint>

#include "graphics/blend_routines.h"
#include "graphics/cpu_features.h"
#include "graphics/primitive_table.h"
#include "graphics/text_links.h"

extern CpuFeatures g_CpuFeatures;
extern PrimitiveTable g_PrimitiveTable;
extern int32_t g_PrimitiveTier;  // PrimitiveTier
extern bool g_UseSse;            // user settings word 2, default set
extern bool g_UseSse2;           // user settings word 3, default set

// 256 x 256 byte tables are indexed [source byte][destination byte].
using ByteTable = std::array<std::array<uint8_t, 256>, 256>;

extern std::array<uint8_t, 511> g_SatAddTable;  // [i] = min(i, 255)
extern std::array<uint8_t, 511> g_SatSubTable;  // [i] = max(i - 255, 0)
extern ByteTable g_MulTable;                     // floor(s * d / 255)
extern ByteTable g_MulTable2;                    // the engine's second copy of the multiply table
extern ByteTable g_DivTable;
extern ByteTable g_ScreenTable;
extern ByteTable g_LightenTable;
extern ByteTable g_DarkenTable;
extern ByteTable g_DiffTable;
extern ByteTable g_ExclusionTable;
extern ByteTable g_OverlayTable;
extern ByteTable g_HardLightTable;
extern ByteTable g_SoftLightTable;
extern ByteTable g_DodgeTable;
extern ByteTable g_BurnTable;
extern ByteTable g_LinearBurnTable;
extern ByteTable g_VividLightTable;
extern ByteTable g_LinearLightTable;
extern ByteTable g_PinLightTable;
// [a][x] = floor(256 * x / a) for a = 1..255; row 0 is zero.
extern std::array<std::array<uint16_t, 256>, 256> g_AlphaDivTable;
// [a][j] = trunc(a * (j - 255) / 256) and trunc(a * (j - 255) / 255), a = 0..256.
extern std::array<std::array<int16_t, 512>, 257> g_Lerp256Table;
extern std::array<std::array<int16_t, 512>, 257> g_Lerp255Table;
// Entry r + 1 is the weight for rule byte r; filled before each rule-steered draw.
extern std::array<int32_t, 257> g_RuleWeightTable;

extern BlendRoutineTable g_BlendRoutines;

// The text subsystem's operations for the layer tree, installed by the shell.
extern LayerTextLinks g_LayerTextLinks;

// The start-up defaults: switches set, plain tier installed, tables not yet built.
void ResetGraphicsState();
