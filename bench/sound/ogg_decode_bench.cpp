// Ogg Vorbis decoding speed through the engine's streaming (half a second at a time, as the
// sound thread fills its buffer) beside vorbisfile alone decoding the same image in memory in
// chunks of the same size, and oggdec decoding the file, all as seconds of audio per second.
// EngineStreaming against Vorbisfile is the cost of the streaming itself.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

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

const std::vector<uint8_t>& OggBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(OggFile(), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

void EngineStreaming(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = OggBytes();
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

// One open and 16-bit little-endian reads of the streaming's chunk size into one buffer.
void Vorbisfile(benchmark::State& state) {
    std::vector<uint8_t> bytes = OggBytes();
    std::vector<char> chunk(kSoundChunkBytes);
    for (auto _ : state) {
        FILE* image = fmemopen(bytes.data(), bytes.size(), "rb");
        OggVorbis_File file;
        if (image == nullptr || ov_open(image, &file, nullptr, 0) != 0) std::abort();
        int stream = 0;
        for (long n = 1; n > 0;) {
            n = ov_read(&file, chunk.data(), static_cast<int>(chunk.size()), 0, 2, 1, &stream);
            if (n < 0) std::abort();
            benchmark::DoNotOptimize(chunk.data());
        }
        ov_clear(&file);
    }
    state.counters["audio_x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(Vorbisfile)->Unit(benchmark::kMillisecond)->UseRealTime();

void Oggdec(benchmark::State& state) {
    std::string command = "oggdec -Q -o /dev/null " + OggFile();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) std::abort();
    state.counters["audio_x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(Oggdec)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
