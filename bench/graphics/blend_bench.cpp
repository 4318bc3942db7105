// Blending a 1920 x 1080 layer onto an opaque one, one thread, through the engine's blend
// routines, beside pixman compositing the same pixels, an AVX2 kernel that skips transparent and
// copies opaque groups of pixels (the sprite rows' _EarlyOut) and a plain copy of the same bytes.
//
// pixman works on premultiplied colour and rounds its own way, so its results differ from the
// engine's straight-alpha arithmetic; the comparison is of speed on the same amount of work.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "bench_images.h"
#include "early_out_kernel.h"
#include "graphics/blend_routines.h"
#include "graphics/primitive_table.h"

namespace {

constexpr size_t kRowBytes = static_cast<size_t>(kBenchWidth) * 4;
constexpr size_t kImageBytes = kRowBytes * kBenchHeight;

// mSource is the layer on top, mBackground the untouched copy of what lies below, and mTarget the
// buffer a benchmark writes into; the blending ones restore it from mBackground before each round.
struct Layers {
    std::vector<uint8_t> mSource;
    std::vector<uint8_t> mBackground;
    std::vector<uint8_t> mTarget;
};

// The two seeds give source and background different pixels. The initialisers follow the order of
// the members, so reordering Layers would put a picture in the wrong role without a compile error.
Layers MakeLayers(AlphaContent content) {
    SetUpGraphicsForBench();
    return {BenchPicture(content, 1), BenchPicture(AlphaContent::kOpaque, 2), std::vector<uint8_t>(kImageBytes)};
}

// One row routine over every row, the target refreshed from the background first (the refresh
// is measured apart as the copy).
template <class Row>
void BlendEveryRow(benchmark::State& state, AlphaContent content, Row row) {
    Layers layers = MakeLayers(content);
    for (auto _ : state) {
        // The routines blend in place, so without the refresh each round would blend onto the
        // result of the last one. The timer is stopped around it so that only the blending counts.
        state.PauseTiming();
        std::memcpy(layers.mTarget.data(), layers.mBackground.data(), kImageBytes);
        state.ResumeTiming();
        for (int32_t y = 0; y < kBenchHeight; ++y) {
            const size_t at = static_cast<size_t>(y) * kRowBytes;
            row(layers.mTarget.data() + at, layers.mSource.data() + at);
        }
        benchmark::DoNotOptimize(layers.mTarget.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
}

// One routine of the engine's table.
void EngineBlend(benchmark::State& state, int group, int mode, int32_t opacity, AlphaContent content) {
    // Needed here although MakeLayers does it too: the routine is chosen before the layers are
    // made, and the choice depends on the installed tables and tier.
    SetUpGraphicsForBench();
    // Opacity 256 means full and asks for one half of the table; 200 and 128 ask for the other,
    // half 0.
    const BlendRowFn routine = SelectBlendRoutine(group, mode, opacity == 256);
    BlendEveryRow(state, content, [&](uint8_t* dst, const uint8_t* src) { routine(dst, src, nullptr, opacity, 0, kRowBytes); });
}

// The same pixels premultiplied, composited by pixman with the opacity as a solid mask.
void PixmanBlend(benchmark::State& state, pixman_op_t op, int32_t opacity, AlphaContent content) {
    Layers layers = MakeLayers(content);
    std::vector<uint8_t> premultiplied = layers.mSource;
    // i steps over whole pixels and c over the three colour bytes; alpha, the fourth byte, stays
    // as it is. The division truncates: colour 200 at alpha 128 becomes 25600 / 255 = 100. This is
    // done before the loop, so the conversion is not timed.
    for (size_t i = 0; i < premultiplied.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) premultiplied[i + c] = static_cast<uint8_t>(premultiplied[i + c] * premultiplied[i + 3] / 255);
    const int stride = static_cast<int>(kRowBytes);
    // pixman borrows these pixels and does not copy them, so both vectors must outlive the images
    // and must not be resized. On a little-endian machine a8r8g8b8 lies in memory as B, G, R, A,
    // as the pictures do.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kBenchWidth, kBenchHeight,
                                                   reinterpret_cast<uint32_t*>(premultiplied.data()), stride);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kBenchWidth, kBenchHeight,
                                                   reinterpret_cast<uint32_t*>(layers.mTarget.data()), stride);
    // Multiplying by 257 widens 8 bits to 16: 200 becomes 51400 and 255 becomes 65535. 256 would
    // give 65792, which does not fit in 16 bits, so full opacity is handled apart.
    const pixman_color_t maskColour = {0, 0, 0, static_cast<uint16_t>(opacity >= 256 ? 0xFFFF : opacity * 257)};
    // At full opacity there is no mask, which spares pixman a multiplication per pixel; the
    // release below has to allow for the null.
    pixman_image_t* mask = opacity >= 256 ? nullptr : pixman_image_create_solid_fill(&maskColour);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(layers.mTarget.data(), layers.mBackground.data(), kImageBytes);
        state.ResumeTiming();
        pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, 0, 0, kBenchWidth, kBenchHeight);
        benchmark::DoNotOptimize(layers.mTarget.data());
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
}

// The same pixels through the early-out kernel.
void EarlyOutBlend(benchmark::State& state, int32_t opacity, AlphaContent content) {
    // Asked of the processor at run time, because AVX2 instructions would end the program on one
    // that lacks them. Returning here also skips making the pictures.
    if (!__builtin_cpu_supports("avx2")) {
        state.SkipWithError("the early-out kernel needs AVX2");
        return;
    }
    BlendEveryRow(state, content, [&](uint8_t* dst, const uint8_t* src) { EarlyOutOverRow(dst, src, opacity, kRowBytes); });
}

// No refresh and no pause: the target is overwritten whole, so its earlier content does not
// matter.
void Copy(benchmark::State& state) {
    Layers layers = MakeLayers(AlphaContent::kOpaque);
    for (auto _ : state) {
        std::memcpy(layers.mTarget.data(), layers.mSource.data(), kImageBytes);
        benchmark::DoNotOptimize(layers.mTarget.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
}

// Alpha layer at opacity 200 (group 1, normal, half 0).
void BM_AlphaLayer200_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendNormal, 200, AlphaContent::kVarying); }
void BM_AlphaLayer200_Pixman(benchmark::State& s) { PixmanBlend(s, PIXMAN_OP_OVER, 200, AlphaContent::kVarying); }
// In the sprite picture about five sixths of the pixels are transparent or opaque (1/2 + 1/3), the
// case in which skipping groups of pixels can pay.
void BM_SpriteLayer200_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendNormal, 200, AlphaContent::kSprite); }
void BM_SpriteLayer200_Pixman(benchmark::State& s) { PixmanBlend(s, PIXMAN_OP_OVER, 200, AlphaContent::kSprite); }
void BM_SpriteLayer200_EarlyOut(benchmark::State& s) { EarlyOutBlend(s, 200, AlphaContent::kSprite); }
void BM_AlphaLayer256_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendNormal, 256, AlphaContent::kVarying); }
void BM_SpriteLayer256_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendNormal, 256, AlphaContent::kSprite); }
void BM_SpriteLayer256_EarlyOut(benchmark::State& s) { EarlyOutBlend(s, 256, AlphaContent::kSprite); }
void BM_AlphaLayer256_Pixman(benchmark::State& s) { PixmanBlend(s, PIXMAN_OP_OVER, 256, AlphaContent::kVarying); }
void BM_Multiply_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendMultiply, 256, AlphaContent::kVarying); }
void BM_Multiply_Pixman(benchmark::State& s) { PixmanBlend(s, PIXMAN_OP_MULTIPLY, 256, AlphaContent::kVarying); }
void BM_Screen_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendScreen, 256, AlphaContent::kVarying); }
void BM_Screen_Pixman(benchmark::State& s) { PixmanBlend(s, PIXMAN_OP_SCREEN, 256, AlphaContent::kVarying); }
// Group 0 with an opaque source; this run and the overlay one have no pixman counterpart here.
void BM_OpaqueLayer128_Engine(benchmark::State& s) { EngineBlend(s, 0, kBlendNormal, 128, AlphaContent::kOpaque); }
void BM_OverlayAlpha_Engine(benchmark::State& s) { EngineBlend(s, 1, kBlendOverlay, 256, AlphaContent::kVarying); }
void BM_Copy_Memcpy(benchmark::State& s) { Copy(s); }

}  // namespace

// Registered first, so the plain copy heads the report and the blends can be read against it.
BENCHMARK(BM_Copy_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaLayer200_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaLayer200_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteLayer200_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteLayer200_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteLayer200_EarlyOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaLayer256_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteLayer256_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteLayer256_EarlyOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaLayer256_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Multiply_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Multiply_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen_Pixman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpaqueLayer128_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverlayAlpha_Engine)->Unit(benchmark::kMillisecond);
