/*
 * Defines the bridge's shared globals and returns them to their starting values; the reset itself
 * makes no release calls for players or driver.
 */
#include "graphics/models/state.h"

std::unique_ptr<os::DynamicLibrary> g_ModelLibrary;
ModelEntries g_ModelEntries;
void* g_ModelDriver = nullptr;
bool g_ModelBridgePresent = false;
// 128 is neutral: colours move neither toward grey nor away.
int32_t g_ModelFilterStrength = 128;
KavoriGpuDevice g_ModelDevice{};
std::array<Layer*, kModelTableSize> g_ModelTable{};
std::array<float, kModelTableSize> g_ModelDelta{};

void ResetModelState() {
    g_ModelLibrary.reset();
    g_ModelEntries = {};
    g_ModelDriver = nullptr;
    g_ModelBridgePresent = false;
    g_ModelFilterStrength = 128;
    g_ModelDevice = {};
    g_ModelTable.fill(nullptr);
    g_ModelDelta.fill(0.0f);
}
