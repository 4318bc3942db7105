// The row primitives over a 1920 x 1080 picture in the plain and the vector tier.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_images.h"
#include "graphics/primitive_table.h"
#include "graphics/rule_weights.h"

namespace {

constexpr size_t kRowBytes = static_cast<size_t>(kBenchWidth) * 4;
constexpr size_t kImageBytes = kRowBytes * kBenchHeight;

// Runs one row operation over every row of the picture. The target is not restored between passes,
// so each pass works on the previous one's result. The operation is a template parameter, which
// lets the compiler inline the lambda and leaves the primitive's own call as the cost of a row.
template <class Row>
void OverRows(benchmark::State& state, bool vector, Row row) {
    SetUpGraphicsForBench();
    // This comes after the set-up, which selects a tier of its own and would otherwise undo the
    // choice made here.
    InstallPrimitives(vector ? VectorPrimitives() : PlainPrimitives());
    // The weights are built from the same pair, 128 and 64, that BM_RuleLerp passes to RuleLerp,
    // so a change to one needs the other.
    BuildRuleWeights(128, 64);
    std::vector<uint8_t> dst = BenchPicture(AlphaContent::kOpaque, 4);
    const std::vector<uint8_t> src = BenchPicture(AlphaContent::kVarying, 5);
    for (auto _ : state) {
        for (int32_t y = 0; y < kBenchHeight; ++y) {
            const size_t at = static_cast<size_t>(y) * kRowBytes;
            row(dst.data() + at, src.data() + at);
        }
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kImageBytes));
}

void BM_LerpFixed(benchmark::State& s) {
    // The benchmark argument becomes the bool: 0 is false and picks the plain tier, 1 the vector
    // tier.
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { LerpFixed(d, p, 100, kRowBytes); });
}
void BM_AlphaOver(benchmark::State& s) {
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { AlphaOver(d, p, kRowBytes); });
}
void BM_AlphaOverFade(benchmark::State& s) {
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { AlphaOverFade(d, p, 200, kRowBytes); });
}
void BM_RuleLerp(benchmark::State& s) {
    // The source row serves twice, as the pixels and as the rule, so no separate rule picture is
    // needed.
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { RuleLerp(d, p, p, 128, 64, kRowBytes); });
}
void BM_MultiplyBytes(benchmark::State& s) {
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { MultiplyBytes(d, p, kRowBytes); });
}
void BM_ScreenBytes(benchmark::State& s) {
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { ScreenBytes(d, p, kRowBytes); });
}
void BM_LightenBytes(benchmark::State& s) {
    OverRows(s, s.range(0), [](uint8_t* d, const uint8_t* p) { LightenBytes(d, p, kRowBytes); });
}

}  // namespace

// Argument 0: the plain tier; 1: the vector tier.
BENCHMARK(BM_LerpFixed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaOver)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlphaOverFade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleLerp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiplyBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LightenBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
