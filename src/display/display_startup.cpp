#include "display/display_startup.h"

#include "config/state.h"
#include "display/scaling.h"
#include "display/state.h"

void StartDisplay() {
    RegisterScalingJobs();
    // Drawing methods 0..2 scale smoothly (the first two through the GPU, which falls back to
    // the CPU here); method 3 uses the nearest pixel.
    g_SmoothScaling = g_DrawingMethod != 3;
}
