/*
 * Turns engine-clock time into mixer runs: opening records the clock as the origin, and each
 * advance renders the frames still owed, in blocks of up to 1024, discarding the samples after
 * RenderLocked has handed them to the capture.
 */
#include "platform/audio/headless/headless_audio.h"

#include <array>

#include "platform/audio/mixer.h"
#include "platform/audio/state.h"
#include "platform/os/clock.h"

namespace audio {
namespace {

OpenResult OpenHeadless() {
    std::lock_guard lock(g_AudioLock);
    g_HeadlessOpenMs = g_HeadlessNowMs = os::ClockMs();
    g_HeadlessFrames = 0;
    return OpenResult::Ok;
}

void CloseHeadless() {}

constexpr AudioBackend kHeadless = {.mOpen = OpenHeadless, .mClose = CloseHeadless, .mHeadless = true};

}  // namespace

const AudioBackend& HeadlessAudioBackend() { return kHeadless; }

void HeadlessAdvanceTo(uint32_t clockMs) {
    std::lock_guard lock(g_AudioLock);
    if (g_AudioBackend != &kHeadless) return;
    // Times are compared as distances on the wrapping clock.
    if (static_cast<int32_t>(clockMs - g_HeadlessNowMs) <= 0) return;
    g_HeadlessNowMs = clockMs;
    uint64_t elapsedMs = static_cast<uint32_t>(clockMs - g_HeadlessOpenMs);
    // Counted from the open time, not the last call, so rounding never adds up: 1 ms gives 44
    // frames, 10 ms gives 441.
    uint64_t target = elapsedMs * kDeviceRate / 1000;
    std::array<int16_t, 2 * 1024> block;
    while (g_HeadlessFrames < target) {
        uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(target - g_HeadlessFrames, block.size() / 2));
        RenderLocked(block.data(), n);
        g_HeadlessFrames += n;
    }
}

uint32_t HeadlessDeviceMs() {
    std::lock_guard lock(g_AudioLock);
    return g_HeadlessNowMs;
}

}  // namespace audio
