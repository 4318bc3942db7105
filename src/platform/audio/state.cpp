/*
 * Defines the state shared by the audio calls, the mixer, the capture and the headless device,
 * with the lock that guards it.
 */
#include "platform/audio/state.h"

namespace audio {

std::mutex g_AudioLock;
const AudioBackend* g_AudioBackend = nullptr;
std::vector<std::unique_ptr<SoundBuffer>> g_SoundBuffers;

std::vector<float> g_MixScratch;
Limiter g_Limiter;

uint32_t g_HeadlessOpenMs = 0;
uint32_t g_HeadlessNowMs = 0;
uint64_t g_HeadlessFrames = 0;

std::FILE* g_CaptureFile = nullptr;
uint64_t g_CaptureBytes = 0;

void ResetAudioState() {
    CloseDevice();
    StopCapture();
    std::lock_guard lock(g_AudioLock);
    g_SoundBuffers.clear();
    g_MixScratch.clear();
    // Drops delayed samples and held gains, which would otherwise reach the next output.
    g_Limiter = Limiter{};
    g_HeadlessOpenMs = g_HeadlessNowMs = 0;
    g_HeadlessFrames = 0;
}

}  // namespace audio
