/*
 * Chooses which row routines the primitive calls run. InitPrimitives reads the processor's
 * features and the switches, settles on a tier and installs its table, through which the named
 * wrappers then forward. Setting a switch afterwards leaves the installed table as it is until
 * InitPrimitives runs again.
 */
#include "graphics/primitive_table.h"

#include "graphics/primitives_plain.h"
#include "graphics/state.h"
#include "graphics/vector_tier.h"
#include "platform/os/environment.h"

namespace {

bool PlainForcedByEnvironment() {
    return os::EnvironmentValue("KAVORI_CPU") == "plain";
}

}  // namespace

const PrimitiveTable& PlainPrimitives() { return plain::kTable; }

const PrimitiveTable& VectorPrimitives() {
    return DetectCpuFeatures().mAvx2 ? Avx2Primitives() : Sse2Primitives();
}

void SetUseSse(bool use) { g_UseSse = use; }
void SetUseSse2(bool use) { g_UseSse2 = use; }

void InitPrimitives() {
    g_CpuFeatures = DetectCpuFeatures();
    int32_t tier = kTierPlain;
    // Later tests override earlier ones: SSE switched off with SSE2 on still gives tier 3, and the
    // environment has the last word.
    if (g_CpuFeatures.mSse && g_UseSse) tier = kTierSse;
    if (g_CpuFeatures.mSse2 && g_UseSse2) tier = kTierSse2;
    if (PlainForcedByEnvironment()) tier = kTierPlain;
    g_PrimitiveTier = tier;
    // Both vector tiers install the same routines; they need only SSE2, which every processor
    // that reports SSE here has.
    InstallPrimitives(tier == kTierPlain ? PlainPrimitives() : VectorPrimitives());
}

void InstallPrimitives(const PrimitiveTable& table) { g_PrimitiveTable = table; }

#define KV_PRIMITIVE_CALL(name, kind, parameters, arguments) \
    void name parameters { g_PrimitiveTable.m##name arguments; }
KV_PRIMITIVE_SLOTS(KV_PRIMITIVE_CALL)
#undef KV_PRIMITIVE_CALL

const VectorBlendRows& VectorBlendRowsForCpu() {
    return DetectCpuFeatures().mAvx2 ? Avx2BlendRows() : Sse2BlendRows();
}
