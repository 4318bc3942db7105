// One 1920 x 1080 frame of eight full-screen layers (an opaque background, then seven layers
// with per-pixel alpha at opacity 200) composed through ComposeLayer, on 1 and on 4 workers;
// ScaleSmooth from 1280 x 720 to 1920 x 1080, beside pixman's bilinear filter on the same
// enlargement (SmoothScale_Pixman); beside the same layers only copied (the memory traffic of the
// frame) and a copy of one frame's bytes.
//
// pixman places its samples at pixel centres and does not sharpen the fraction, so its bytes
// differ from the engine's; the comparison is of speed on the same amount of work.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "bench_frame.h"
#include "bench_images.h"
#include "core/worker_pool.h"
#include "display/scaling.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/primitive_table.h"
#include "graphics/state.h"
#include "script/object_tree.h"

namespace {

constexpr size_t kFrameBytes = static_cast<size_t>(kBenchWidth) * kBenchHeight * 4;

void ComposeFrame(benchmark::State& state) {
    ObjectNode* screen = BuildFrame();
    Workers workers(static_cast<int32_t>(state.range(0)));
    Layer& layer = *LayerOf(screen);
    for (auto _ : state) {
        MarkWholeLayerChanged(layer);
        ComposeLayer(screen, false);
        benchmark::DoNotOptimize(layer.mImage.mPixels.Bytes());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes * 8));
    FreeAllNodes();
}
BENCHMARK(ComposeFrame)->Arg(1)->Arg(4)->ArgName("workers")->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments: workers (0: the calling thread), vector tier (0 plain, 1 the processor's).
void SmoothScale(benchmark::State& state) {
    SetUpGraphicsForBench();
    RegisterScalingJobs();
    const int32_t savedTier = g_PrimitiveTier;
    if (state.range(1) == 0) g_PrimitiveTier = kTierPlain;
    std::vector<uint8_t> source = BenchPicture(AlphaContent::kOpaque, 3);
    source.resize(PixelBufferBytes(1280, 720), 0);
    std::vector<uint8_t> out(kFrameBytes);
    Workers workers(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        ScaleSmooth(source.data(), 1280, 720, out.data(), kBenchWidth, kBenchHeight);
        benchmark::DoNotOptimize(out.data());
    }
    g_PrimitiveTier = savedTier;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(SmoothScale)
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->ArgNames({"workers", "vector"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same enlargement by pixman on the calling thread: an opaque source, its edge pixels
// repeated, drawn with the source operator.
void SmoothScale_Pixman(benchmark::State& state) {
    std::vector<uint8_t> source = BenchPicture(AlphaContent::kOpaque, 3);
    std::vector<uint8_t> out(kFrameBytes);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_x8r8g8b8, 1280, 720, reinterpret_cast<uint32_t*>(source.data()),
                                                   1280 * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_x8r8g8b8, kBenchWidth, kBenchHeight,
                                                   reinterpret_cast<uint32_t*>(out.data()), kBenchWidth * 4);
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(1280.0 / kBenchWidth),
                                pixman_double_to_fixed(720.0 / kBenchHeight));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kBenchWidth, kBenchHeight);
        benchmark::DoNotOptimize(out.data());
    }
    pixman_image_unref(dst);
    pixman_image_unref(src);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(SmoothScale_Pixman)->Unit(benchmark::kMillisecond)->UseRealTime();

// The memory traffic of the frame without its arithmetic: the eight layers' rows copied into
// the frame in turn, rows split over the workers as the composition splits them.
struct CopyRows {
    std::vector<const uint8_t*> mLayers;
    uint8_t* mFrame;
};
constexpr int32_t kJobCopyLayers = 9001;

void RunCopyRows(WorkerTask& task) {
    const auto& job = *static_cast<const CopyRows*>(task.mParams);
    const size_t pitch = static_cast<size_t>(kBenchWidth) * 4;
    for (const uint8_t* layer : job.mLayers)
        for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y)
            CopyBytes(job.mFrame + static_cast<size_t>(y) * pitch, layer + static_cast<size_t>(y) * pitch, pitch);
}

void CopyEightLayers(benchmark::State& state) {
    ObjectNode* screen = BuildFrame();
    RegisterWorkerJob(kJobCopyLayers, &RunCopyRows);
    Workers workers(static_cast<int32_t>(state.range(0)));
    CopyRows job{{}, LayerOf(screen)->mImage.mPixels.Bytes()};
    for (ObjectNode* child = screen->mFirstChild; child != nullptr; child = child->mNext)
        job.mLayers.push_back(LayerOf(child)->mImage.mPixels.Bytes());
    for (auto _ : state) {
        RunWorkerJob(kJobCopyLayers, kBenchHeight, &job);
        benchmark::DoNotOptimize(job.mFrame);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes * 8));
    FreeAllNodes();
}
BENCHMARK(CopyEightLayers)->Arg(1)->Arg(4)->ArgName("workers")->Unit(benchmark::kMillisecond)->UseRealTime();

void CopyFrame(benchmark::State& state) {
    std::vector<uint8_t> from = BenchPicture(AlphaContent::kOpaque, 4), to(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(CopyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
