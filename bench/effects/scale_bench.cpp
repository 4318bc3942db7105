// ScaleImage of a 1920 x 1080 picture to 1280 x 720 (reduction) and to 2560 x 1440
// (enlargement) by each kind, on the calling thread and (kinds 10, 21, 41) on 4 workers, beside
// a copy of the 1280 x 720 target's bytes, the least any scaler must do.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_images.h"
#include "core/worker_pool.h"
#include "graphics/effects/image_effects.h"
#include "graphics/image_pixels.h"

namespace {

// The arguments are the scaling kind, the target width and the worker count, where 1 means that no
// pool is started.
void BM_Scale(benchmark::State& state) {
    SetUpGraphicsForBench();
    const auto kind = static_cast<int32_t>(state.range(0));
    // The height follows from the 16:9 shape: 1280 gives 720 and 2560 gives 1440.
    const auto width = static_cast<int32_t>(state.range(1)), height = width * 9 / 16;
    const auto workers = static_cast<int32_t>(state.range(2));
    RegisterScalingWorkerJob();
    if (workers > 1) StartWorkerPool(workers);
    ImageData source;
    uint8_t* bytes = AllocImage(source, kBenchWidth, kBenchHeight, "bench");
    const std::vector<uint8_t> picture = BenchPicture(AlphaContent::kVarying, 9);
    std::memcpy(bytes, picture.data(), picture.size());
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (auto _ : state) {
        // The far corner is the last column and row times 100, 191900 and 107900, so it names the
        // last pixel and not the one past it.
        ScaleImage(kind, source, 0, 0, (kBenchWidth - 1) * 100, (kBenchHeight - 1) * 100, width, height, out.data(),
                   static_cast<size_t>(width) * 4);
        benchmark::DoNotOptimize(out.data());
    }
    if (workers > 1) StopWorkerPool();
    // Items are target pixels, 921600 a pass at 1280 x 720, which makes the rate comparable with
    // BM_CopyTarget.
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_Scale)->ArgsProduct({{10, 21, 31, 41, 51}, {1280, 2560}, {1}})->Unit(benchmark::kMillisecond);
// Wall-clock time is used because the main thread's processor time would leave out what the
// workers do.
BENCHMARK(BM_Scale)->ArgsProduct({{10, 21, 41}, {1280, 2560}, {4}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyTarget(benchmark::State& state) {
    const std::vector<uint8_t> src(static_cast<size_t>(1280) * 720 * 4, 7);
    std::vector<uint8_t> out(src.size());
    for (auto _ : state) {
        std::memcpy(out.data(), src.data(), src.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1280 * 720);
}
BENCHMARK(BM_CopyTarget)->Unit(benchmark::kMillisecond);

}  // namespace
