/*
 * Checks what the mixer does to samples on their way to the output: gain per side, gliding between
 * gains, reading at another rate, interpolation and limiting. Each test picks a signal whose
 * correct output can be computed, such as a constant or a sine, plays it on the headless device
 * and compares the capture or the play cursor with that figure. Output lags the buffer by
 * kMixerDelayFrames, which the tests that look at exact frames add in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.h"
#include "platform/audio/mixer.h"

namespace {

constexpr audio::PcmFormat kMono16{1, 16, audio::kDeviceRate};

// With a constant signal the output is simply gain times value, wherever in the buffer the reading
// stands.
std::vector<int16_t> Constant(size_t frames, int16_t value) { return std::vector<int16_t>(frames, value); }

// `cycles` should be a whole number if the buffer is to loop without a jump, as the last frame
// then leads straight into the first.
std::vector<int16_t> Sine(size_t frames, double cycles, double amplitude) {
    std::vector<int16_t> v(frames);
    for (size_t i = 0; i < frames; ++i)
        v[i] = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * cycles * static_cast<double>(i) / static_cast<double>(frames))));
    return v;
}

using MixerTest = HeadlessAudioTest;

TEST_F(MixerTest, VolumeAndPanAreHundredthsOfADecibelPerSide) {
    struct Case {
        int32_t volume, pan;
        double left, right;
    };
    // The gain is 10^(hundredths / 2000), so -600 gives 0.5012. Negative pan lowers the right side
    // and positive pan the left, on top of the volume: volume -600 with pan 2000 leaves the left
    // at -2600, a gain of 0.0501 or about 802 of 16000, and the right at -600, about 8019.
    const Case cases[] = {
        {0, 0, 1.0, 1.0},          {-600, 0, 0.5012, 0.5012},  {-2000, 0, 0.1, 0.1},   {-10000, 0, 0, 0},
        {0, -10000, 1.0, 0},       {0, 10000, 0, 1.0},         {0, -600, 1.0, 0.5012}, {-600, 2000, 0.0501, 0.5012},
    };
    for (const Case& c : cases) {
        audio::ResetAudioState();
        ASSERT_EQ(audio::OpenDevice({.mHeadless = true}), audio::OpenResult::Ok);
        ASSERT_TRUE(audio::StartCapture(mCapturePath));
        audio::BufferId id = Buffer(kMono16, Constant(500, 16000));
        // Set before the first sample is mixed: no glide.
        ASSERT_TRUE(audio::SetVolume(id, c.volume));
        ASSERT_TRUE(audio::SetPan(id, c.pan));
        ASSERT_TRUE(audio::PlayLooping(id));
        // RunTo takes an absolute time, so each case counts 5 ms on from the clock's present
        // reading.
        WaveSamples out = RunTo(os::ClockMs() + 5);
        ASSERT_GT(out.Frames(), 0u);
        size_t last = out.samples.size() - 2;
        EXPECT_NEAR(out.samples[last], 16000 * c.left, 2) << c.volume << " / " << c.pan;
        EXPECT_NEAR(out.samples[last + 1], 16000 * c.right, 2) << c.volume << " / " << c.pan;
    }
    audio::BufferId id = Buffer(kMono16, Constant(500, 1));
    // These values lie one step outside the accepted ranges: volume -10000..0, pan up to 10000,
    // frequency 100..200000.
    EXPECT_FALSE(audio::SetVolume(id, 1));
    EXPECT_FALSE(audio::SetVolume(id, -10001));
    EXPECT_FALSE(audio::SetPan(id, 10001));
    EXPECT_FALSE(audio::SetFrequency(id, 99));
    EXPECT_FALSE(audio::SetFrequency(id, 200001));
}

TEST_F(MixerTest, AChangeWhilePlayingGlidesWithoutASudden) {
    audio::BufferId id = Buffer(kMono16, Constant(1000, 20000));
    ASSERT_TRUE(audio::PlayLooping(id));
    audio::HeadlessAdvanceTo(10);
    ASSERT_TRUE(audio::SetVolume(id, -10000));
    WaveSamples out = RunTo(30);
    // 10 ms are 441 frames already mixed when the volume changes, and the delay moves the change
    // that much later in the output.
    size_t at = 441 + audio::kMixerDelayFrames;  // the first frame after the change
    EXPECT_EQ(out.samples[2 * (at - 1)], 20000);
    int previous = 20000;
    for (size_t f = at; f < at + audio::kGainGlideFrames; ++f) {
        int now = out.samples[2 * f];
        EXPECT_LE(now, previous);
        // An even glide falls by 20000 / kGainGlideFrames a frame; the 2 leaves room for rounding.
        EXPECT_LE(previous - now, 20000 / static_cast<int>(audio::kGainGlideFrames) + 2) << "frame " << f;
        previous = now;
    }
    EXPECT_EQ(out.samples[2 * (at + audio::kGainGlideFrames)], 0);
}

TEST_F(MixerTest, FrequencySetsHowFastTheBufferIsRead) {
    struct Case {
        uint32_t bufferRate, frequency;
        uint32_t framesPerSecond;
    };
    // A frequency of 0 here means that SetFrequency is not called, so the buffer's own rate must
    // hold.
    const Case cases[] = {{22050, 0, 22050}, {44100, 22050, 22050}, {22050, 44100, 44100}, {8000, 12000, 12000}};
    for (const Case& c : cases) {
        audio::ResetAudioState();
        ASSERT_EQ(audio::OpenDevice({.mHeadless = true}), audio::OpenResult::Ok);
        // Long enough that the fastest case, 44100 frames in the second, does not wrap and the
        // cursor gives the frames read directly.
        uint32_t frames = 100000;
        audio::BufferId id = audio::CreateBuffer({1, 16, c.bufferRate}, frames * 2);
        if (c.frequency != 0) {
            ASSERT_TRUE(audio::SetFrequency(id, c.frequency));
        }
        ASSERT_TRUE(audio::PlayLooping(id));
        audio::HeadlessAdvanceTo(os::ClockMs() + 1000);
        uint32_t play = 0;
        ASSERT_TRUE(audio::GetCursors(id, &play, nullptr));
        EXPECT_NEAR(play / 2.0, c.framesPerSecond, 1) << c.bufferRate << " Hz at " << c.frequency;
    }
}

TEST_F(MixerTest, ResamplingKeepsASineClean) {
    // A 1 kHz sine at 22050 Hz played at its rate: the output is the same sine at 44.1 kHz.
    const uint32_t frames = 2205;
    std::vector<int16_t> sine = Sine(frames, 100, 0.5);
    audio::BufferId id = Buffer({1, 16, 22050}, sine);
    ASSERT_TRUE(audio::PlayLooping(id));
    WaveSamples out = RunTo(100);
    double worst = 0;
    // The start must not be below kMixerDelayFrames, as the unsigned subtraction would wrap.
    for (size_t f = 100; f < out.Frames(); ++f) {
        double t = static_cast<double>(f - audio::kMixerDelayFrames) / audio::kDeviceRate;
        double ideal = 0.5 * 32767 * std::sin(2 * M_PI * 1000.0 * t);
        worst = std::max(worst, std::fabs(out.samples[2 * f] - ideal));
    }
    // Linear interpolation errs by up to about 40 here; the cubic stays well inside that.
    EXPECT_LT(worst, 20) << "largest error against the ideal sine";
}

TEST_F(MixerTest, LoudSumIsLimitedNotClipped) {
    // Two sines of 0.9 in step add up to 1.8 of full scale, about 58980, far beyond 16 bits.
    std::vector<int16_t> sine = Sine(441, 10, 0.9);
    audio::BufferId a = Buffer(kMono16, sine), b = Buffer(kMono16, sine);
    ASSERT_TRUE(audio::PlayLooping(a));
    ASSERT_TRUE(audio::PlayLooping(b));
    WaveSamples out = RunTo(100);
    int flatRun = 0, longestFlat = 0, peak = 0;
    for (size_t f = 1; f < out.Frames(); ++f) {
        int v = out.samples[2 * f];
        peak = std::max(peak, std::abs(v));
        // Counts equal neighbours among loud samples. One equal pair may occur at a crest, but
        // three equal samples in a row make a run of 2 and fail.
        flatRun = v == out.samples[2 * (f - 1)] && std::abs(v) > 20000 ? flatRun + 1 : 0;
        longestFlat = std::max(longestFlat, flatRun);
    }
    EXPECT_LE(peak, 32768);
    // The lower bound rules out passing by merely turning the sum far down.
    EXPECT_GT(peak, 30000);
    EXPECT_LT(longestFlat, 2) << "a clipped sum has flat tops";
}

}  // namespace
