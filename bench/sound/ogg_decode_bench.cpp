// Ogg Vorbis decoding speed through the engine's streaming (a decoder opened for every half
// second, as the sound thread fills its buffer) beside oggdec decoding the same file, both as
// seconds of audio per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "sound/sound_object.h"
#include "sound/sound_stream.h"

namespace {

constexpr double kSeconds = 20.0;

const std::string& OggFile() {
    static const std::string path = [] {
        std::string p = "/tmp/kavori_bench_" + std::to_string(getpid()) + ".ogg";
        std::string wav = p + ".wav";
        std::string make = "sox -R -n -r 44100 -c 2 -b 16 " + wav + " synth " + std::to_string(kSeconds) +
                           " pinknoise gain -6 >/dev/null 2>&1 && oggenc -Q -q 5 " + wav + " -o " + p + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) std::abort();
        static std::string files = p;
        std::atexit([] {
            std::remove(files.c_str());
            std::remove((files + ".wav").c_str());
        });
        return p;
    }();
    return path;
}

void EngineStreaming(benchmark::State& state) {
    std::ifstream in(OggFile(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        SoundObject object;
        object.mKind = kSoundKindOgg;
        object.mStream.mFileData = bytes;
        object.mStream.mHasFileData = true;
        object.mPassesLeft = 1;
        if (OpenSoundStream(object) != 0) std::abort();
        SeekSound(object, 0);
        // Without a device each half ends at the write into the buffer.
        for (int half = 0; half < static_cast<int>(kSeconds * 2); ++half) benchmark::DoNotOptimize(FillHalf(object));
    }
    state.counters["audio_x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(EngineStreaming)->Unit(benchmark::kMillisecond)->UseRealTime();

void Oggdec(benchmark::State& state) {
    std::string command = "oggdec -Q -o /dev/null " + OggFile();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) std::abort();
    state.counters["audio_x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(Oggdec)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
