#include "graphics/graphics_startup.h"

#include "config/state.h"
#include "graphics/blend_routines.h"
#include "graphics/blend_tables.h"
#include "graphics/effects/image_effects.h"
#include "graphics/image_worker_jobs.h"
#include "graphics/primitive_table.h"
#include "graphics/state.h"
#include "graphics/vector_tier.h"

void SelectPrimitiveTier() {
    // Words 2 and 3 of the user settings, read just before this step.
    SetUseSse(g_AllowMmx);
    SetUseSse2(g_AllowSse);
    InitPrimitives();
}

void BuildBlendTables() {
    BuildLerpTables();
    FillBlendRoutines(g_PrimitiveTier == kTierPlain ? nullptr : &VectorBlendRowsForCpu());
    BuildLookupTables();
    // The image inflation and scaling jobs must be known before the worker pool starts.
    RegisterImageWorkerJobs();
    RegisterScalingWorkerJob();
}
