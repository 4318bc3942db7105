// SAVE_WRITE and SAVE_LOAD of a 1 000 000-element integer array, through the same functions
// the commands use (payload, compression, the file composed and written through a temporary
// file, the file read back, checked and restored), beside zlib's level-1 compression of the
// same 8 MB, which bounds what a save can cost.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/save_commands.h"
#include "commands/save_file.h"
#include "commands/state.h"
#include "config/state.h"
#include "core/error_report.h"
#include "platform/ui/message_box.h"
#include "script/save_entry_kinds.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kArray = 1000;
constexpr int32_t kElements = 1000000;

struct SaveSetup {
    std::string mFolder;
    std::string mPath;
};

// A store with the array, values that compress like a game's counters, and a save folder.
const SaveSetup& Setup() {
    // A function-local static, so the array is filled and the folder made once, by whichever
    // benchmark runs first; the others share both. Each benchmark calls Setup before its timed
    // loop, which keeps this work out of the figures.
    static const SaveSetup setup = [] {
        ui::SetHeadless(true);
        ResetScriptState();
        ResetCommandsState();
        CreateVariableStore(kArray + 1);
        int32_t dims[1] = {kElements};
        SetVariableShape(kArray, 1, kbn::kTypeInt, dims, 1);
        DeclareInt(kArray, 0);
        // Values stay between 0 and 100002 and repeat after 100003 elements: element 20000 holds
        // 140000 % 100003 = 39997. BM_SaveLoad checks the last element by the same formula, so the
        // two must change together.
        for (int32_t i = 0; i < kElements; ++i) WriteInt(kArray, i, static_cast<int64_t>(i) * 7 % 100003);
        // A writable array, not a pointer to a literal, because mkdtemp overwrites the six X
        // characters in place.
        char pattern[] = "/tmp/kv_save_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        SaveSetup s{std::string(pattern) + "/", ""};
        g_SaveFolder = s.mFolder;
        std::string engine;
        if (SaveFilePath("bench", engine, s.mPath) != 0) std::abort();
        return s;
    }();
    return setup;
}

std::vector<uint8_t> PendingEntry() {
    SaveSubject subject;
    subject.mVariable = kArray;
    subject.mWhole = true;
    std::vector<uint8_t> entry;
    if (BuildPendingEntry(kSaveKindVariable, subject, entry) != 0) std::abort();
    return entry;
}

void BM_SaveWrite(benchmark::State& state) {
    const SaveSetup& s = Setup();
    for (auto _ : state) {
        // With the file of the round before gone, each write creates it anew; a missing file is no
        // error here. The removal is inside the timed part, as is the building of the entry.
        std::filesystem::remove(s.mPath);
        std::array<std::vector<uint8_t>, 1024>& pending = g_PendingSaveEntries;
        pending[0] = PendingEntry();
        ComposedSave composed = ComposeSaveFile({}, pending);
        if (WriteSaveFile(s.mPath, composed.mBytes) != 0) state.SkipWithError("the save file cannot be written");
        pending[0].clear();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    // Counts the array's 8 000 000 bytes a round, not the size of the file, so the rate can be set
    // beside the zlib reference.
    state.SetBytesProcessed(state.iterations() * kElements * 8);
}

void BM_SaveLoad(benchmark::State& state) {
    const SaveSetup& s = Setup();
    g_PendingSaveEntries[0] = PendingEntry();
    ComposedSave composed = ComposeSaveFile({}, g_PendingSaveEntries);
    g_PendingSaveEntries[0].clear();
    if (WriteSaveFile(s.mPath, composed.mBytes) != 0) state.SkipWithError("the save file cannot be written");
    SaveSubject target;
    target.mVariable = kArray;
    target.mWhole = true;
    for (auto _ : state) {
        std::vector<uint8_t> file;
        SaveEntryView entry;
        // The chain stops at the first step that returns nonzero, since the later steps work on
        // what the earlier ones filled in. The entry that went into pending slot 0 is looked up as
        // number 1.
        if (ReadSaveFile(s.mPath, file) != 0 || CheckSaveHeader(file) != 0 || FindSaveEntry(file, 1, entry) != 0 ||
            g_SaveEntryKinds[kSaveKindVariable].mRestore(entry.mData, entry.mUnpacked, target) != 0)
            state.SkipWithError("the save file cannot be read back");
    }
    // The last element must hold 6999993 % 100003 = 99786, the value Setup wrote there.
    if (ReadInt(kArray, 999999) != 999999LL * 7 % 100003) state.SkipWithError("the array came back wrong");
    state.SetItemsProcessed(state.iterations() * kElements);
    state.SetBytesProcessed(state.iterations() * kElements * 8);
}

// The reference: zlib level 1 over the array's 8 MB, the work at the heart of a save.
void BM_ZlibLevel1Reference(benchmark::State& state) {
    // Called only so that the array exists when this benchmark runs first or alone.
    Setup();
    const VariableEntry* entry = FindVariable(kArray);
    const Bytef* data = reinterpret_cast<const Bytef*>(entry->mInts.data());
    uLong size = static_cast<uLong>(entry->mInts.size() * 8);
    std::vector<Bytef> out(compressBound(size));
    for (auto _ : state) {
        // compress2 reads the room available from length and leaves the compressed size in it, so
        // it is set again each round.
        uLongf length = static_cast<uLongf>(out.size());
        compress2(out.data(), &length, data, size, 1);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    state.SetBytesProcessed(state.iterations() * kElements * 8);
}

}  // namespace

BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibLevel1Reference)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
