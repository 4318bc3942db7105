/*
 * Gives the graphics globals their storage and starting values. The primitive table and text links
 * are constant-initialised, so they can be called through even during other units' static
 * initialisation, while the lookup tables start as zeros and must be built before use.
 */
#include "graphics/state.h"

#include "graphics/primitives_plain.h"

CpuFeatures g_CpuFeatures{};
constinit PrimitiveTable g_PrimitiveTable = plain::kTable;
int32_t g_PrimitiveTier = kTierPlain;
bool g_UseSse = true;
bool g_UseSse2 = true;

std::array<uint8_t, 511> g_SatAddTable{};
std::array<uint8_t, 511> g_SatSubTable{};
ByteTable g_MulTable{};
ByteTable g_MulTable2{};
ByteTable g_DivTable{};
ByteTable g_ScreenTable{};
ByteTable g_LightenTable{};
ByteTable g_DarkenTable{};
ByteTable g_DiffTable{};
ByteTable g_ExclusionTable{};
ByteTable g_OverlayTable{};
ByteTable g_HardLightTable{};
ByteTable g_SoftLightTable{};
ByteTable g_DodgeTable{};
ByteTable g_BurnTable{};
ByteTable g_LinearBurnTable{};
ByteTable g_VividLightTable{};
ByteTable g_LinearLightTable{};
ByteTable g_PinLightTable{};
std::array<std::array<uint16_t, 256>, 256> g_AlphaDivTable{};
std::array<std::array<int16_t, 512>, 257> g_Lerp256Table{};
std::array<std::array<int16_t, 512>, 257> g_Lerp255Table{};
std::array<int32_t, 257> g_RuleWeightTable{};

BlendRoutineTable g_BlendRoutines{};
constinit LayerTextLinks g_LayerTextLinks = NoLayerTextLinks();

// Leaves the byte, division and lerp tables and g_BlendRoutines as they are. The zeroed rule
// weights make a rule-steered draw leave its pixels until BuildRuleWeights runs.
void ResetGraphicsState() {
    g_CpuFeatures = {};
    g_UseSse = true;
    g_UseSse2 = true;
    g_PrimitiveTier = kTierPlain;
    g_PrimitiveTable = plain::kTable;
    g_RuleWeightTable = {};
    g_LayerTextLinks = NoLayerTextLinks();
}
