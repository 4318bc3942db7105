/*
 * Readies the scaling jobs, drawing switches and script variables before SetUpGpuDrawing runs.
 */
#include "display/display_startup.h"

#include "config/state.h"
#include "display/gpu_setup.h"
#include "display/scaling.h"

void StartDisplay() {
    RegisterScalingJobs();
    ApplyDrawingMethod(g_DrawingMethod);
    BindGpuSystemVariables();
}
