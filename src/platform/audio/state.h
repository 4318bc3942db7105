#pragma once
// The audio layer's process-wide state: the backend chosen by OpenDevice, the buffer table, the
// mixer's scratch and limiter, the headless device's progress and the capture file. Everything
// here is guarded by g_AudioLock. ResetAudioState() closes the device for a clean test start.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"

namespace audio {

// A gain that glides towards its target, one step per output frame.
struct GlidingGain {
    float mNow = 1.0f;
    float mTarget = 1.0f;
    float mStep = 0.0f;
    uint32_t mFramesLeft = 0;
};

struct SoundBuffer {
    PcmFormat mFormat;
    std::vector<uint8_t> mData;
    uint32_t mFrames = 0;
    bool mPlaying = false;
    // Read position in frames, 32.32 fixed point, always below mFrames << 32.
    uint64_t mPosition = 0;
    // Source frames per output frame, 32.32 fixed point, gliding towards mTargetIncrement.
    uint64_t mIncrement = 0;
    uint64_t mTargetIncrement = 0;
    int64_t mIncrementStep = 0;
    uint32_t mIncrementFramesLeft = 0;
    int32_t mVolume = 0;
    int32_t mPan = 0;
    uint32_t mFrequency = 0;
    GlidingGain mLeft, mRight;
    // Until the mixer has read from the buffer, new settings take effect at once.
    bool mMixed = false;
    bool mLocked = false;
    // A stream (CreateStream): mData is a ring of mFrames frames holding mQueued frames from
    // frame mReadFrame on.
    bool mStream = false;
    uint32_t mReadFrame = 0;
    uint32_t mQueued = 0;
    uint64_t mPlayedFrames = 0;
    uint32_t mLockOffset = 0;
    std::vector<uint8_t> mLockCopy;
};

extern std::mutex g_AudioLock;
extern const AudioBackend* g_AudioBackend;  // null while no device is open
// Indexed by BufferId; a released buffer leaves a null entry that a later buffer reuses.
extern std::vector<std::unique_ptr<SoundBuffer>> g_SoundBuffers;

// The limiter's window: it looks kLimiterFrames - 1 frames ahead, so the mixer's output comes
// that much later than the buffers are read.
inline constexpr uint32_t kLimiterFrames = 32;
inline constexpr uint32_t kMixerDelayFrames = kLimiterFrames - 1;

template <size_t N>
constexpr std::array<float, N> Filled(float value) {
    std::array<float, N> a{};
    for (float& v : a) v = value;
    return a;
}

// The limiter's history, a ring indexed by mAt: the last kLimiterFrames input frames (stereo),
// the gain each of them needs, and the held gains whose average is the output gain.
struct Limiter {
    std::array<float, 2 * kLimiterFrames> mDelay{};
    std::array<float, kLimiterFrames> mNeeded = Filled<kLimiterFrames>(1.0f);
    std::array<float, kLimiterFrames> mHeld = Filled<kLimiterFrames>(1.0f);
    uint32_t mAt = 0;
    float mLastHeld = 1.0f;
};

// The mixer: the float sum of one block, and the limiter.
extern std::vector<float> g_MixScratch;
extern Limiter g_Limiter;

// The headless device: the engine clock at open and the frames consumed since then.
extern uint32_t g_HeadlessOpenMs;
extern uint32_t g_HeadlessNowMs;
extern uint64_t g_HeadlessFrames;

// The capture file and the sample bytes written to it so far.
extern std::FILE* g_CaptureFile;
extern uint64_t g_CaptureBytes;

void ResetAudioState();

}  // namespace audio
