/*
 * Builds a screen node with eight filled child layers to draw, and ties the running time of the
 * worker pool to a Workers object. BuildFrame resets the script state and sets the game size
 * before it starts the layer tree and looks up the screen. FillLayer then gives each child its
 * record, picture and opacity.
 */
#include "bench_frame.h"

#include <cstring>
#include <string>
#include <vector>

#include "bench_images.h"
#include "config/state.h"
#include "core/worker_pool.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_startup.h"
#include "script/object_roots.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

void FillLayer(ObjectNode* node, AlphaContent content, uint32_t seed, int16_t alpha) {
    Layer* layer = CreateLayerRecord(node);
    layer->mImage.mWidth = kBenchWidth;
    layer->mImage.mHeight = kBenchHeight;
    layer->mImage.mPixels.Resize(kBenchWidth, kBenchHeight);
    std::vector<uint8_t> picture = BenchPicture(content, seed);
    std::memcpy(layer->mImage.mPixels.Bytes(), picture.data(), picture.size());
    layer->mImage.mHasAlpha = content == AlphaContent::kOpaque ? 0 : 1;
    layer->mAlpha = alpha;
}

}  // namespace

ObjectNode* BuildFrame() {
    SetUpGraphicsForBench();
    ResetScriptState();
    g_GameWidth = kBenchWidth;
    g_GameHeight = kBenchHeight;
    StartLayerTree();
    CreateObjectRoots();
    ObjectNode* screen = FindChild(g_LayerRoot, "W0");
    FillLayer(CreateNode(screen, "bg", 1, kNodeObject), AlphaContent::kOpaque, 1, 256);
    // i = 0 makes l0 with key 2 and seed 2; i = 6 makes l6 with key 8 and seed 8.
    for (int i = 0; i < 7; ++i)
        FillLayer(CreateNode(screen, "l" + std::to_string(i), 2 + i, kNodeObject), AlphaContent::kVarying,
                  static_cast<uint32_t>(2 + i), 200);
    return screen;
}

Workers::Workers(int32_t count) { StartWorkerPool(count); }
Workers::~Workers() { StopWorkerPool(); }
