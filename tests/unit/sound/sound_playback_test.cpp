/*
 * Plays sounds through the real request queue and sound thread, then judges them by the captured
 * mix. A test loads a file, queues its settings, waits for the play request, advances the virtual
 * clock and calls Capture. Where the output must be exact it is compared sample by sample with a
 * reference decoding; pan, fades and focus are judged by peaks and counts of loud frames. Capture
 * positions come from FrameAt, while lengths within a sound come from Frames, which leaves out the
 * mixer's delay.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "common/cp932.h"
#include "core/pause.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "sound/sound_errors.h"
#include "sound/state.h"
#include "sound_fixture.h"

namespace {

// Frames of a time at 44.1 kHz.
size_t Frames(uint32_t ms) { return static_cast<size_t>(ms) * 441 / 10; }

// The largest left sample of `frames` frames from `from`.
int PeakOf(const WaveSamples& capture, size_t from, size_t frames) {
    // Reads every second sample, so the capture must be stereo and hold the whole range. Widening
    // to int first lets abs take -32768.
    int peak = 0;
    for (size_t f = from; f < from + frames; ++f) peak = std::max(peak, std::abs(static_cast<int>(capture.samples[2 * f])));
    return peak;
}

// The capture from `at` compared with `expected`, then silence up to the end.
void ExpectPlayed(const WaveSamples& capture, size_t at, const std::vector<int16_t>& expected) {
    ASSERT_EQ(capture.channels, 2);
    // Checked first because the loops below index the capture unguarded. `at` counts frames but
    // `expected` holds single samples, so the sound begins at sample 2 * at.
    ASSERT_GE(capture.samples.size(), 2 * at + expected.size());
    for (size_t i = 0; i < 2 * at; ++i) ASSERT_EQ(capture.samples[i], 0) << "before the start, sample " << i;
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(capture.samples[2 * at + i], expected[i]) << "frame " << i / 2 << " of the sound";
    for (size_t i = 2 * at + expected.size(); i < capture.samples.size(); ++i)
        ASSERT_EQ(capture.samples[i], 0) << "after the end, frame " << i / 2 - at;
}

// Positions are in milliseconds, and a 0 means that the request is not sent at all. `loops` counts
// all passes, the first included.
struct LoopCase {
    const char* file;
    const char* reference;
    int32_t start, loopStart, end, loops;
    // The segments of the reference that make up the expected sound, in ms.
    std::vector<std::pair<uint32_t, uint32_t>> segments;
};

class SoundLoopTest : public SoundTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(SoundLoopTest, PassesAreSampleExact) {
    const LoopCase& c = GetParam();
    ObjectNode* node = NewSound("bgm");
    Provide(c.file);
    Load(node, c.file);
    // The positions and the loop count are queued before the play request, so they already hold
    // for the first pass.
    if (c.start != 0) Send(node, kRequestStartPosition, c.start);
    if (c.loopStart != 0) Send(node, kRequestLoopStart, c.loopStart);
    if (c.end != 0) Send(node, kRequestEndPosition, c.end);
    SetLoopCount(node, c.loops);
    SendAndWait(node, kRequestPlay, 0);
    // The longest case lasts 700 + 500 + 500 = 1700 ms, so each sound has ended well before this,
    // and the remaining capture must be silent.
    Advance(3500);
    EXPECT_EQ(StateOf(node), kSoundIdle) << "the last pass stops the sound";

    WaveSamples reference = ReadWaveSamples(SoundFiles() + "/" + c.reference);
    // ADPCM decodes to whole blocks, a little longer than the original.
    ASSERT_GE(reference.Frames(), 44100u);
    std::vector<int16_t> expected;
    // For {0, 700}, {200, 700}, {200, 700} this appends 30870 + 22050 + 22050 = 74970 frames. Any
    // gap or repeated frame at a loop seam shifts the rest and fails the comparison.
    for (auto [from, to] : c.segments) AppendFrames(expected, reference, Frames(from), Frames(to));
    ExpectPlayed(Capture(), FrameAt(kStartMs), expected);
}

// The ADPCM cases set the end position to 1000 ms because their decoded data runs on a little
// further. An end of 0 leaves the sound to run to the end of its data, as in the case that plays
// 100 to 1000 and then 850 to 1000.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundLoopTest,
    testing::Values(
        // Played to its end once: exactly its length.
        LoopCase{"noise.wav", "noise.wav", 0, 0, 0, 1, {{0, 1000}}},
        LoopCase{"noise.ogg", "noise_ogg.wav", 0, 0, 0, 1, {{0, 1000}}},
        // Loop start and end position: the first pass from the start, the others from the loop start.
        LoopCase{"noise.wav", "noise.wav", 0, 200, 700, 3, {{0, 700}, {200, 700}, {200, 700}}},
        LoopCase{"noise.ogg", "noise_ogg.wav", 0, 200, 700, 3, {{0, 700}, {200, 700}, {200, 700}}},
        LoopCase{"noise.ogg", "noise_ogg.wav", 100, 850, 0, 2, {{100, 1000}, {850, 1000}}},
        // A loop start at or after the end position loops from the beginning.
        LoopCase{"noise.wav", "noise.wav", 0, 800, 300, 3, {{0, 300}, {0, 300}, {0, 300}}},
        // ADPCM WAVE is converted once at load and plays like PCM.
        LoopCase{"ima.wav", "ima_ref.wav", 0, 0, 1000, 1, {{0, 1000}}},
        LoopCase{"ms.wav", "ms_ref.wav", 0, 0, 1000, 1, {{0, 1000}}}),
    [](const testing::TestParamInfo<LoopCase>& param) { return "case" + std::to_string(param.index); });

using SoundPlaybackTest = SoundTest;

TEST_F(SoundPlaybackTest, NegativeStartPositionPlaysSilenceFirst) {
    ObjectNode* node = NewSound("se");
    Provide("noise.wav");
    Load(node, "noise.wav");
    Send(node, kRequestStartPosition, -500);
    SetLoopCount(node, 1);
    SendAndWait(node, kRequestPlay, 0);
    Advance(2000);
    WaveSamples reference = ReadWaveSamples(SoundFiles() + "/noise.wav");
    // 500 ms are 22050 frames, so 44100 zero samples stand before the file's first frame. The
    // whole sound then takes 1500 of the 2000 ms advanced.
    std::vector<int16_t> expected(2 * Frames(500), 0);
    AppendFrames(expected, reference, 0, reference.Frames());
    ExpectPlayed(Capture(), FrameAt(kStartMs), expected);
}

TEST_F(SoundPlaybackTest, PanPutsTheSignalInOneChannel) {
    Provide("sine.wav");
    // The two sounds play one after the other into the same capture. The sine lasts 3 s, so the
    // first has to be unloaded after its 500 ms or it would run on under the second.
    for (int32_t pan : {0, 512}) {
        ObjectNode* node = NewSound(pan == 0 ? "left" : "right");
        Load(node, "sine.wav");
        Send(node, kRequestPan, pan);
        SendAndWait(node, kRequestPlay, 0);
        Advance(500);
        SendAndWait(node, kRequestUnload, 0);
    }
    WaveSamples out = Capture();
    for (int32_t pan : {0, 512}) {
        // The second sound starts 500 ms after the first. Ten frames are skipped at each start,
        // and the 400 ms examined end before the unload.
        size_t from = FrameAt(kStartMs + (pan == 0 ? 0 : 500)) + 10, loud = 0;
        for (size_t f = from; f < from + Frames(400); ++f) {
            int16_t left = out.samples[2 * f], right = out.samples[2 * f + 1];
            ASSERT_EQ(pan == 0 ? right : left, 0) << "pan " << pan << " frame " << f;
            // The sine peaks near 16400, so it is above 10000 in a little over half of its frames.
            // Asking for 100 of the 400 ms leaves a wide margin, while the opposite channel must
            // be exactly 0.
            if (std::abs(pan == 0 ? left : right) > 10000) ++loud;
        }
        EXPECT_GT(loud, Frames(100)) << "pan " << pan;
    }
}

TEST_F(SoundPlaybackTest, FrequencyZeroHalvesTheRate) {
    ObjectNode* node = NewSound("slow");
    Provide("noise.wav");
    Load(node, "noise.wav");
    Send(node, kRequestFrequency, 0);
    SetLoopCount(node, 1);
    SendAndWait(node, kRequestPlay, 0);
    // One second of noise at half rate lasts 2 s, so it must still be playing at 1.5 s and have
    // stopped at 2.5 s.
    Advance(1500);
    EXPECT_NE(StateOf(node), kSoundIdle) << "half speed: still playing after 1.5 s";
    Advance(1000);
    EXPECT_EQ(StateOf(node), kSoundIdle);
    WaveSamples out = Capture();
    // Finds the last frame with a nonzero left sample. The length is taken from there, and a
    // tolerance of 8 frames allows for the resampled tail and for noise samples that happen to be
    // 0.
    size_t last = 0;
    for (size_t f = 0; f < out.Frames(); ++f)
        if (out.samples[2 * f] != 0) last = f;
    size_t played = last + 1 - FrameAt(kStartMs);
    EXPECT_NEAR(static_cast<double>(played), 2.0 * 44100, 8);
}

TEST_F(SoundPlaybackTest, FadeInRisesByTheStepRule) {
    ObjectNode* node = NewSound("bgm");
    Provide("sine.wav");
    Load(node, "sine.wav");
    // The play request's argument is the fade-in time in milliseconds.
    SendAndWait(node, kRequestPlay, 2000);
    Advance(2600);
    WaveSamples out = Capture();
    // Step (256 << 10) / 2000 = 131 per ms in 1/1024 units; the level is 4000 * log10(v / 256)
    // hundredths of a decibel, an amplitude of (v / 256)^2.
    auto peakAt = [&](uint32_t ms) { return PeakOf(out, FrameAt(kStartMs + ms), 44); };
    // Measured after the fade's 2000 ms as the reference for the earlier points. The window of 44
    // frames is about one period of the 1 kHz sine, so it contains a peak.
    double full = peakAt(2500);
    EXPECT_NEAR(full, 0.5 * 32767, 200);
    for (uint32_t ms : {250u, 500u, 1000u, 1500u, 1900u}) {
        // At 1000 ms v is 131000 / 1024, about 127.9, which gives nearly a quarter of the full
        // amplitude. The cap of 256 is reached just after 2000 ms.
        double v = std::min(256.0, ms * 131 / 1024.0);
        double expected = full * (v / 256) * (v / 256);
        EXPECT_NEAR(peakAt(ms), expected, 0.04 * full) << "at " << ms << " ms";
    }
    EXPECT_EQ(StateOf(node), kSoundPlaying) << "the fade has ended";
}

TEST_F(SoundPlaybackTest, PauseAndResumeContinueWhereTheyStopped) {
    ObjectNode* node = NewSound("voice");
    Provide("noise.wav");
    Load(node, "noise.wav");
    SetLoopCount(node, 1);
    SendAndWait(node, kRequestPlay, 0);
    Advance(300);
    // Argument 1 pauses and 0 resumes. The pause lasts from 300 to 500 ms, leaving 700 ms of sound
    // for the final 1200 ms.
    SendAndWait(node, kRequestPause, 1);
    Advance(200);
    EXPECT_NE(StateOf(node), kSoundIdle);
    SendAndWait(node, kRequestPause, 0);
    Advance(1200);
    EXPECT_EQ(StateOf(node), kSoundIdle);

    WaveSamples out = Capture(), reference = ReadWaveSamples(SoundFiles() + "/noise.wav");
    // `paused` is a length counted from the start, 13230 frames, while `start` and `resumed` are
    // positions in the capture.
    size_t start = FrameAt(kStartMs), paused = FrameAt(kStartMs + 300) - start, resumed = FrameAt(kStartMs + 500);
    for (size_t i = 0; i < 2 * paused; ++i) ASSERT_EQ(out.samples[2 * start + i], reference.samples[i]) << i;
    for (size_t f = start + paused; f < resumed; ++f) ASSERT_EQ(out.samples[2 * f], 0) << "paused, frame " << f;
    // Resuming starts again at the millisecond the pause reached.
    size_t from = Frames(300);
    // The remaining 44100 - 13230 = 30870 frames must follow the resume without one lost or played
    // twice.
    for (size_t i = 0; i < 2 * (44100 - from); ++i)
        ASSERT_EQ(out.samples[2 * resumed + i], reference.samples[2 * from + i]) << "after resuming, sample " << i;
}

TEST_F(SoundPlaybackTest, PlayWhileFadingOutStartsOverAtFullVolume) {
    ObjectNode* node = NewSound("bgm");
    Provide("noise.wav");
    Load(node, "noise.wav");
    SetLoopCount(node, 1);
    SendAndWait(node, kRequestPlay, 0);
    Advance(100);
    Send(node, kRequestFadeOut, 1000);
    // After 200 of its 1000 ms the fade-out is still under way when the second play request
    // arrives.
    Advance(200);
    EXPECT_EQ(StateOf(node), kSoundFadingOut);
    SendAndWait(node, kRequestPlay, 0);
    // The state is fading in even for a fade time of 0, as no virtual time has passed since the
    // request. The sample comparison below shows that the level is full from the first frame.
    EXPECT_EQ(StateOf(node), kSoundFadingIn);
    Advance(1500);
    EXPECT_EQ(StateOf(node), kSoundIdle);
    WaveSamples out = Capture(), reference = ReadWaveSamples(SoundFiles() + "/noise.wav");
    // The restart comes at 100 + 200 ms. Matching the file's first sample from here proves that
    // playing began again and did not continue from 300 ms.
    size_t restart = FrameAt(kStartMs + 300);
    for (size_t i = 0; i < reference.samples.size(); ++i)
        ASSERT_EQ(out.samples[2 * restart + i], reference.samples[i]) << "after the restart, sample " << i;
    // Before it, the fade-out had lowered the level.
    EXPECT_LT(PeakOf(out, restart - 400, 300), PeakOf(out, FrameAt(kStartMs + 20), 300));
}

// The two cases are opposites: silence is expected just where background playing is off.
struct FocusCase {
    bool background;
    bool expectSilence;
};

class SoundFocusTest : public SoundTest, public testing::WithParamInterface<FocusCase> {};

// Takes the place of the real window query. The test changes the flag only between calls of
// Advance, when the sound thread has caught up.
bool g_TestWindowActive = true;
bool TestWindowActive() { return g_TestWindowActive; }

TEST_P(SoundFocusTest, DeactivatingTheWindowPausesUnlessPlayingInTheBackground) {
    g_KeepRunningWhileInactive = GetParam().background;
    g_TestWindowActive = true;
    {
        // The sound thread is already running, so the hook is put in place under the lock.
        std::lock_guard lock(g_EngineLock);
        g_SoundWindowActive = TestWindowActive;
    }
    ObjectNode* node = NewSound("bgm");
    Provide("sine.wav");
    Load(node, "sine.wav");
    SendAndWait(node, kRequestPlay, 0);
    Advance(200);
    g_TestWindowActive = false;
    Advance(300);
    g_TestWindowActive = true;
    Advance(200);
    WaveSamples out = Capture();
    // The window is inactive from 200 to 500 ms. The probes at 100, 350 and 600 ms lie well inside
    // the three stretches, and 100 frames cover two periods of the sine.
    auto loudAt = [&](uint32_t ms) { return PeakOf(out, FrameAt(kStartMs + ms), 100) > 10000; };
    EXPECT_TRUE(loudAt(100));
    EXPECT_EQ(loudAt(350), !GetParam().expectSilence);
    EXPECT_TRUE(loudAt(600)) << "playing again once the window is active";
    // The setting is global, so it is put back for whatever runs next.
    g_KeepRunningWhileInactive = true;
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundFocusTest, testing::Values(FocusCase{false, true}, FocusCase{true, false}));

TEST_F(SoundPlaybackTest, ChainedOggIsRefusedWithItsMessage) {
    ObjectNode* node = NewSound("bgm");
    Provide("chained.ogg");
    Load(node, "chained.ogg");
    std::unique_lock lock(g_EngineLock);
    // Waits in real time, as no virtual time is needed for the refusal. The predicate is checked
    // under the lock, and a timeout shows up in the check of g_SoundThreadDone below.
    SoundSignal().wait_for(lock, std::chrono::seconds(10), [] { return g_SoundThreadDone == 1; });
    EXPECT_EQ(g_SoundErrorNumber, 1045);
    EXPECT_TRUE(g_QuitRequested);
    EXPECT_EQ(g_SoundThreadDone, 1);
    EXPECT_EQ(SoundErrorText(1045), Utf8ToCp932("複数曲連結OGGには対応していません。"));
}

TEST_F(SoundPlaybackTest, BuiltInSilenceNeedsNoFile) {
    // The key selects the built-in sound, so the load succeeds although no "none.wav" was ever
    // provided.
    ObjectNode* node = NewSound("blank", kSilenceKey);
    Load(node, "none.wav");
    SetLoopCount(node, 1);
    SendAndWait(node, kRequestPlay, 0);
    {
        std::lock_guard lock(g_EngineLock);
        EXPECT_EQ(SoundOf(node)->mLength, 500);
        EXPECT_EQ(SoundOf(node)->mStream.mFormat.mRate, 8000u);
    }
    // The sound lasts 500 ms: at 450 it must still be playing, at 550 it must have stopped.
    Advance(450);
    EXPECT_NE(StateOf(node), kSoundIdle);
    Advance(100);
    EXPECT_EQ(StateOf(node), kSoundIdle);
    WaveSamples out = Capture();
    // Eight-bit silence is stored as the byte 128, so an unsigned midpoint taken for a signed
    // value would show here.
    for (int16_t v : out.samples) ASSERT_EQ(v, 0);
}

TEST_F(SoundPlaybackTest, SameRequestsGiveTheSameSamplesEveryRun) {
    // Covers 40 + 900 ms of virtual time with requests at fixed points of it. The real sleeps may
    // change how the threads interleave but must not change a sample.
    auto run = [&] {
        ObjectNode* a = NewSound("a");
        ObjectNode* b = NewSound("b", 2);
        Provide("noise.ogg");
        Provide("sine.wav");
        Load(a, "noise.ogg");
        Load(b, "sine.wav");
        Send(a, kRequestLoopStart, 300);
        SendAndWait(a, kRequestPlay, 700);
        Advance(40);
        Send(b, kRequestPan, 100);
        Send(b, kRequestFrequency, 400);
        SendAndWait(b, kRequestPlay, 0);
        for (int i = 0; i < 30; ++i) {
            // Real pauses at odd moments let the threads interleave differently on each run.
            std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 900));
            Advance(25 + 5 * (i % 3));
            if (i == 10) Send(a, kRequestFadeOut, 400);
            if (i == 12) Send(b, kRequestVolume, 128);
            // This play request comes 305 ms after the 400 ms fade-out was asked for, before that
            // time is up.
            if (i == 20) SendAndWait(a, kRequestPlay, 0);
        }
        return Capture().samples;
    };
    std::vector<int16_t> first = run();
    // A second round by hand gives the next run a new tree, a clock back at kStartMs and an empty
    // capture. The pair keeps the framework's own SetUp and TearDown balanced.
    TearDown();
    SetUp();
    std::vector<int16_t> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
    // Two silent captures would also be equal, so some real sound is required.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](int16_t v) { return v != 0; }), 1000);
}

}  // namespace
