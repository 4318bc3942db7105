/*
 * Builds the interpolation and lookup tables once per suite, then resets graphics and report state
 * around the tests. AVX2 primitives are listed only where the processor reports them, since
 * running them elsewhere would raise an illegal instruction.
 */
#include "graphics_fixture.h"

#include "core/error_report.h"
#include "graphics/blend_routines.h"
#include "graphics/blend_tables.h"
#include "graphics/cpu_features.h"
#include "graphics/state.h"
#include "graphics/vector_tier.h"
#include "platform/ui/message_box.h"

void GraphicsTest::SetUpTestSuite() {
    BuildLerpTables();
    BuildLookupTables();
}

void GraphicsTest::SetUp() {
    ResetGraphicsState();
    FillBlendRoutines(nullptr);
    ResetErrorReportState();
    ui::SetHeadless(true);
}

void GraphicsTest::TearDown() { ResetGraphicsState(); }

std::vector<NamedTable> VectorTables() {
    std::vector<NamedTable> tables = {{"sse2", &Sse2Primitives()}};
    if (DetectCpuFeatures().mAvx2) tables.push_back({"avx2", &Avx2Primitives()});
    return tables;
}
