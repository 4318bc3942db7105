// The mixer's cost for 32 streams at 44.1 kHz stereo while their volume, pan and frequency keep
// changing, as a fraction of one core (CPU time over the duration of the audio mixed).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/state.h"
#include "platform/os/clock.h"

namespace {

void Mixer32Streams(benchmark::State& state) {
    audio::ResetAudioState();
    os::UseVirtualClock(0);
    audio::OpenDevice({.mHeadless = true});
    const audio::PcmFormat format{2, 16, 44100};
    std::vector<audio::BufferId> buffers;
    uint32_t seed = 1;
    for (int i = 0; i < 32; ++i) {
        audio::BufferId id = audio::CreateBuffer(format, format.BytesPerSecond());
        audio::LockedRegions r;
        audio::Lock(id, 0, format.BytesPerSecond(), r);
        for (uint32_t b = 0; b < r.mFirstBytes; ++b) r.mFirst[b] = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
        audio::Unlock(id, r);
        audio::SetVolume(id, -600);
        audio::PlayLooping(id);
        buffers.push_back(id);
    }
    const uint32_t stepMs = 20;
    uint32_t now = 0, round = 0;
    for (auto _ : state) {
        // Every round a quarter of the streams change volume, pan and frequency.
        for (size_t i = round % 4; i < buffers.size(); i += 4) {
            audio::SetVolume(buffers[i], -static_cast<int32_t>((round * 37 + i * 11) % 3000));
            audio::SetPan(buffers[i], static_cast<int32_t>((round * 53 + i * 97) % 4000) - 2000);
            audio::SetFrequency(buffers[i], 30000 + (round * 71 + static_cast<uint32_t>(i) * 131) % 30000);
        }
        now += stepMs;
        audio::HeadlessAdvanceTo(now);
        ++round;
    }
    // Seconds of CPU per second of audio: the share of one core the mixer needs.
    state.counters["core_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * stepMs / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    audio::ResetAudioState();
    os::UseRealClock();
}
BENCHMARK(Mixer32Streams)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
