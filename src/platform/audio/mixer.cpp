/*
 * Produces the output in two passes over a block: playing buffers are added into a float scratch
 * sum, then a limiter with a short delay scales that sum and converts it to 16 bits for the device
 * and the capture. The Retarget functions only set goals and step sizes; the voice loops move
 * gains and rates one step per output frame, so a glide advances only while its buffer is being
 * mixed.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/capture.h"
#include "platform/audio/gain_law.h"

namespace audio {
namespace {

// About 50 ms for the limiter to come back to full gain.
constexpr float kLimiterRelease = 1.0f / (0.05f * kDeviceRate);

// Unsigned 8-bit samples rest at 128: 0 becomes -1.0 and 128 becomes 0.
float Sample8(const uint8_t* p) { return (static_cast<float>(p[0]) - 128.0f) / 128.0f; }
float Sample16(const uint8_t* p) {
    return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)))) / 32768.0f;
}

// A Catmull-Rom curve from x0 at t = 0 to x1 at t = 1; xm1 and x2 only shape the slopes. At t = 0
// the result is exactly x0.
float Cubic(float xm1, float x0, float x1, float x2, float t) {
    return x0 + 0.5f * t * (x1 - xm1 + t * (2.0f * xm1 - 5.0f * x0 + 4.0f * x1 - x2 + t * (3.0f * (x0 - x1) + x2 - xm1)));
}

void Glide(GlidingGain& gain) {
    if (gain.mFramesLeft == 0) return;
    if (--gain.mFramesLeft == 0) {
        // The last step assigns the target itself, so rounding in the added steps leaves no
        // remainder.
        gain.mNow = gain.mTarget;
    } else {
        gain.mNow += gain.mStep;
    }
}

// Starts from the current gain even in the middle of a glide, so there is no jump. From 1.0 to 0
// the step is -1/220 over 220 frames, about 5 ms.
void StartGlide(GlidingGain& gain, float target, bool atOnce) {
    gain.mTarget = target;
    if (atOnce || gain.mNow == target) {
        gain.mNow = target;
        gain.mFramesLeft = 0;
        return;
    }
    gain.mStep = (target - gain.mNow) / static_cast<float>(kGainGlideFrames);
    gain.mFramesLeft = kGainGlideFrames;
}

void GlideIncrement(SoundBuffer& b) {
    if (b.mIncrementFramesLeft == 0) return;
    if (--b.mIncrementFramesLeft == 0) {
        b.mIncrement = b.mTargetIncrement;
    } else {
        // The step may be negative, hence the signed sum.
        b.mIncrement = static_cast<uint64_t>(static_cast<int64_t>(b.mIncrement) + b.mIncrementStep);
    }
}

// One voice of `Bits` bits and `Channels` channels added into the stereo sum.
template <int Bits, int Channels>
void MixVoice(SoundBuffer& b, float* sum, uint32_t frames) {
    constexpr uint32_t kBlock = static_cast<uint32_t>(Channels * Bits / 8);
    const uint8_t* data = b.mData.data();
    const uint32_t n = b.mFrames;
    const uint64_t end = static_cast<uint64_t>(n) << 32;
    auto at = [&](uint32_t frame, uint32_t channel) {
        const uint8_t* p = data + static_cast<size_t>(frame) * kBlock + channel * (Bits / 8);
        if constexpr (Bits == 8) {
            return Sample8(p);
        } else {
            return Sample16(p);
        }
    };
    for (uint32_t f = 0; f < frames; ++f) {
        // The high half is the frame, the low half the fraction: position 5.25 reads around frame
        // 5 with t = 0.25.
        uint32_t i = static_cast<uint32_t>(b.mPosition >> 32);
        float t = static_cast<float>(static_cast<uint32_t>(b.mPosition)) * (1.0f / 4294967296.0f);
        // Neighbours wrap around the ring, so the loop's seam is interpolated like any other
        // place.
        uint32_t im1 = i == 0 ? n - 1 : i - 1;
        uint32_t i1 = i + 1 == n ? 0 : i + 1;
        uint32_t i2 = i1 + 1 == n ? 0 : i1 + 1;
        float left = Cubic(at(im1, 0), at(i, 0), at(i1, 0), at(i2, 0), t);
        float right = left;
        if constexpr (Channels == 2) right = Cubic(at(im1, 1), at(i, 1), at(i1, 1), at(i2, 1), t);
        sum[2 * f] += left * b.mLeft.mNow;
        sum[2 * f + 1] += right * b.mRight.mNow;
        Glide(b.mLeft);
        Glide(b.mRight);
        // One step can pass the end more than once: in a buffer of 4 frames at 200000 Hz, 3.9 +
        // 4.5 = 8.4 wraps twice to 0.4.
        b.mPosition += b.mIncrement;
        while (b.mPosition >= end) b.mPosition -= end;
        GlideIncrement(b);
    }
}

// A stream plays its queued frames at the device rate, each once; it adds nothing while dry.
void MixStream(SoundBuffer& b, float* sum, uint32_t frames) {
    const uint8_t* data = b.mData.data();
    for (uint32_t f = 0; f < frames && b.mQueued > 0; ++f) {
        const uint8_t* p = data + static_cast<size_t>(b.mReadFrame) * 4;
        sum[2 * f] += Sample16(p) * b.mLeft.mNow;
        sum[2 * f + 1] += Sample16(p + 2) * b.mRight.mNow;
        Glide(b.mLeft);
        Glide(b.mRight);
        b.mReadFrame = b.mReadFrame + 1 == b.mFrames ? 0 : b.mReadFrame + 1;
        --b.mQueued;
        ++b.mPlayedFrames;
    }
}

using VoiceMixer = void (*)(SoundBuffer&, float*, uint32_t);
// Indexed by (16-bit ? 2 : 0) + (stereo ? 1 : 0).
constexpr VoiceMixer kVoiceMixers[4] = {MixVoice<8, 1>, MixVoice<8, 2>, MixVoice<16, 1>, MixVoice<16, 2>};

int16_t ToInt16(float x) {
    // Full scale 1.0 would give 32768, one too many for int16_t, so it is clamped to 32767.
    float scaled = std::nearbyint(x * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

void RetargetGains(SoundBuffer& b) {
    float left = 0, right = 0;
    PanFactors(b.mPan, left, right);
    float volume = AmplitudeOf(b.mVolume);
    StartGlide(b.mLeft, volume * left, !b.mMixed);
    StartGlide(b.mRight, volume * right, !b.mMixed);
}

void RetargetRate(SoundBuffer& b) {
    // A buffer at 22050 Hz gets 0x80000000, half a source frame per output frame.
    b.mTargetIncrement = (static_cast<uint64_t>(b.mFrequency) << 32) / kDeviceRate;
    if (!b.mMixed || b.mIncrement == b.mTargetIncrement) {
        b.mIncrement = b.mTargetIncrement;
        b.mIncrementFramesLeft = 0;
        return;
    }
    b.mIncrementStep = (static_cast<int64_t>(b.mTargetIncrement) - static_cast<int64_t>(b.mIncrement)) /
                       static_cast<int64_t>(kRateGlideFrames);
    b.mIncrementFramesLeft = kRateGlideFrames;
}

void RenderLocked(int16_t* out, uint32_t frames) {
    // The scratch only grows, so blocks of a size already seen allocate nothing.
    if (g_MixScratch.size() < static_cast<size_t>(frames) * 2) g_MixScratch.resize(static_cast<size_t>(frames) * 2);
    float* sum = g_MixScratch.data();
    std::fill(sum, sum + static_cast<size_t>(frames) * 2, 0.0f);
    for (auto& buffer : g_SoundBuffers) {
        if (!buffer || !buffer->mPlaying) continue;
        size_t kind = (buffer->mFormat.mBits == 16 ? 2u : 0u) + (buffer->mFormat.mChannels == 2 ? 1u : 0u);
        if (buffer->mStream) MixStream(*buffer, sum, frames);
        else kVoiceMixers[kind](*buffer, sum, frames);
        // From here on, changes of volume, pan and rate glide instead of jumping.
        buffer->mMixed = true;
    }
    Limiter& l = g_Limiter;
    for (uint32_t f = 0; f < frames; ++f) {
        float left = sum[2 * f], right = sum[2 * f + 1];
        float peak = std::max(std::fabs(left), std::fabs(right));
        uint32_t at = l.mAt;
        l.mDelay[2 * at] = left;
        l.mDelay[2 * at + 1] = right;
        // A peak of 2.0 needs a gain of 0.5; anything within full scale needs 1.
        l.mNeeded[at] = peak > 1.0f ? 1.0f / peak : 1.0f;
        // The gain held for this frame covers every frame of the window; averaging the held
        // gains of the window ramps the output gain down before a peak instead of cutting it.
        float lowest = *std::min_element(l.mNeeded.begin(), l.mNeeded.end());
        // Falls at once but recovers by 1/2205 of the remaining gap per frame. After a peak of 2.0
        // arrives, the average goes from 1 to 0.98 on the first frame and reaches 0.5 on the 32nd,
        // just as that peak leaves the delay.
        float held = std::min(lowest, l.mLastHeld + (1.0f - l.mLastHeld) * kLimiterRelease);
        l.mLastHeld = l.mHeld[at] = held;
        float gain = 0;
        for (float h : l.mHeld) gain += h;
        gain /= static_cast<float>(kLimiterFrames);
        // The slot after the newest holds the frame from 31 frames ago; it is output now and
        // overwritten on the next turn.
        uint32_t oldest = (at + 1) % kLimiterFrames;
        out[2 * f] = ToInt16(l.mDelay[2 * oldest] * gain);
        out[2 * f + 1] = ToInt16(l.mDelay[2 * oldest + 1] * gain);
        l.mAt = oldest;
    }
    CaptureLocked(out, frames);
}

}  // namespace audio
