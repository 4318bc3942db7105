/*
 * Runs the layer tree's installation steps in a fixed order, from a single call.
 */
#include "graphics/layers/layer_startup.h"

#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_save.h"
#include "graphics/layers/layer_services.h"

void StartLayerTree() {
    InstallLayerPayloads();
    InstallLayerServices();
    RegisterCompositionJobs();
}
