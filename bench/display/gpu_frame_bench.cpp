// The frame of compose_bench.cpp (eight 1920 x 1080 layers: an opaque background and seven with
// per-pixel alpha at opacity 200) as texture layers through the GPU path on a headless context
// (Mesa's llvmpipe where there is no GPU, so this measures the path's overhead on the CPU, not a
// GPU): the layers drawn from their tiles into the back buffer, read back into the capture
// layer and that layer composed into W0 on 4 workers, as a shader-mode frame does; and the
// drawing alone. Beside it, ComposeFrame of bench_display composes the same layers on the CPU.

#include <benchmark/benchmark.h>

#include "bench_frame.h"
#include "bench_images.h"
#include "core/state.h"
#include "graphics/gpu/gpu_device_setup.h"
#include "graphics/gpu/gpu_layer_drawing.h"
#include "graphics/gpu/state.h"
#include "graphics/gpu/texture_tiles.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "platform/gpu/gpu_device.h"
#include "platform/video/video.h"
#include "script/object_tree.h"
#include "window/state.h"

namespace {

constexpr int64_t kFrameBytes = static_cast<int64_t>(kBenchWidth) * kBenchHeight * 4;

// The frame's layers as texture layers on a shader-mode device, and the capture layer below
// them; false (the benchmark skipped) when no device can be made.
class GpuFrame {
public:
    GpuFrame() {
        video::Init(video::DriverOptions{.mHeadless = true});
        mScreen = BuildFrame();
        g_ShaderMode = true;
        g_WindowRecords[0].mWidth = kBenchWidth;
        g_WindowRecords[0].mHeight = kBenchHeight;
        g_WindowRecords[0].mScreenLayer = mScreen;
        mReady = InitGpuDevice() == 0;
        Layer* capture = CreateLayerRecord(CreateNode(mScreen, "capture", 0, kNodeObject));
        capture->mImage.mWidth = kBenchWidth;
        capture->mImage.mHeight = kBenchHeight;
        capture->mImage.mPixels.Resize(kBenchWidth, kBenchHeight);
        g_ReadbackLayer = capture;
        for (ObjectNode* child = mScreen->mFirstChild; mReady && child != nullptr; child = child->mNext) {
            Layer* layer = LayerOf(child);
            if (layer == capture) continue;
            layer->mTextureKind = 1;
            mReady = KS_PASTESPRITE(*layer, 0, 0, 0, false) == 0;
        }
    }
    ~GpuFrame() {
        ReleaseGpuDevice();
        FreeAllNodes();
        g_ShaderMode = false;
        g_WindowRecords[0].mScreenLayer = nullptr;
        ResetGpuLayerState();
        video::Shutdown();
    }
    GpuFrame(const GpuFrame&) = delete;
    GpuFrame& operator=(const GpuFrame&) = delete;

    bool mReady = false;
    ObjectNode* mScreen = nullptr;
};

void GpuTextureFrame(benchmark::State& state) {
    GpuFrame frame;
    if (!frame.mReady) {
        state.SkipWithError("no GPU device");
        return;
    }
    Workers workers(4);
    Layer& screen = *LayerOf(frame.mScreen);
    for (auto _ : state) {
        MarkWholeLayerChanged(screen);
        DrawGpuFrame();
        ComposeLayer(frame.mScreen, false);
        benchmark::DoNotOptimize(screen.mImage.mPixels.Bytes());
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes * 8);
}
BENCHMARK(GpuTextureFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the eight layers drawn into the back buffer, waited for, without the read-back.
void GpuDrawOnly(benchmark::State& state) {
    GpuFrame frame;
    if (!frame.mReady) {
        state.SkipWithError("no GPU device");
        return;
    }
    g_ReadbackLayer = nullptr;
    for (auto _ : state) {
        gpu::SetRenderTarget(g_GpuDevice.mBackBuffer);
        gpu::ClearRenderTarget();
        for (ObjectNode* child = frame.mScreen->mFirstChild; child != nullptr; child = child->mNext)
            if (LayerOf(child)->mTextureKind == 1) DrawLayerGpu(*LayerOf(child), nullptr, nullptr);
        gpu::FinishDrawing();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes * 8);
}
BENCHMARK(GpuDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
