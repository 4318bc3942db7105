// Pack registration, lookups and entry reads at the sizes a large game reaches.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_data.h"
#include "core/state.h"
#include "resource/file_sources.h"
#include "resource/pack_registry.h"
#include "resource/state.h"

namespace {

constexpr int kEntries = 100000;

std::string EntryName(int i) { return "cg\\ev" + std::to_string(i / 100) + "\\" + std::to_string(i) + ".png"; }

// One archive of 100 000 small entries and one with a 20 MB zlib entry, written once.
void MakeArchives() {
    static bool made = false;
    if (made) return;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (int i = 0; i < kEntries - 1; ++i) entries.push_back({EntryName(i), {static_cast<uint8_t>(i)}});
    WriteBenchArchive("many.kpf", entries, false);
    WriteBenchArchive("large.kpf", {{"movie\\large.bin", PictureLikeBytes(20 << 20)}}, true);
    made = true;
}

void Register() {
    ResetResourceState();
    if (RegisterPackArchives() != 0) throw std::runtime_error("registration failed");
}

void BM_RegisterHundredThousandEntries(benchmark::State& state) {
    BenchGameFolder();
    MakeArchives();
    for (auto _ : state) Register();
    state.counters["entries"] = static_cast<double>(g_PackEntryHash.size());
}
BENCHMARK(BM_RegisterHundredThousandEntries)->Unit(benchmark::kMillisecond);

// 10 000 lookups of entries spread over the index, in the order of a packaged game (the pack
// first) and of a development folder (a loose-file miss before each pack lookup).
void BM_TenThousandLookups(benchmark::State& state) {
    BenchGameFolder();
    MakeArchives();
    Register();
    g_AppendedData = state.range(0) == 1;
    std::vector<std::string> names;
    for (int i = 0; i < 10000; ++i) names.push_back(EntryName((i * 7919) % (kEntries - 1)));
    for (auto _ : state) {
        for (const std::string& name : names) {
            FileRef ref;
            if (LocateFile(ref, name, true) != kFileKindPack) throw std::runtime_error("lookup failed");
            benchmark::DoNotOptimize(ref.mEntry);
        }
    }
    g_AppendedData = false;
    state.SetLabel(state.range(0) == 1 ? "packaged order" : "development order");
}
BENCHMARK(BM_TenThousandLookups)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReadTwentyMegabyteZlibEntry(benchmark::State& state) {
    BenchGameFolder();
    MakeArchives();
    Register();
    for (auto _ : state) {
        FileRef ref;
        if (LocateFile(ref, "movie\\large.bin", false) != kFileKindPack || ReadLocatedFile(ref, "movie\\large.bin") != 0)
            throw std::runtime_error("read failed");
        benchmark::DoNotOptimize(ref.mData.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (20 << 20));
}
BENCHMARK(BM_ReadTwentyMegabyteZlibEntry)->Unit(benchmark::kMillisecond);

}  // namespace
