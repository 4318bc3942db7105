/*
 * Drives the audio buffer functions on a headless device whose clock moves when a test moves it,
 * then checks cursors, locked memory, stream counts and the mixed output against values worked out
 * by hand. A test fills a ring buffer or queues frames into a stream, starts it, and advances to
 * an absolute time in milliseconds. Elapsed time becomes frames at 44 100 a second, rounded down,
 * so 5 ms is 220 frames and 10 ms is 441. Output starts kMixerDelayFrames late, so comparisons
 * with the source shift by that much, while the cursors and stream counts carry no such shift.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "audio_test_support.h"

namespace {

// Four bytes a frame at the device's own rate, so a frame of the buffer matches one frame of
// output and byte offsets are frames times 4.
constexpr audio::PcmFormat kStereo16{2, 16, audio::kDeviceRate};

// The count is in samples, so stereo callers pass frames * 2. Values run from -10000 to 9999 in
// steps of 37 that wrap: sample 540 is 9980 and 541 is -9983. They do not repeat within 20000
// samples, so a shifted copy or swapped channels cannot match by chance.
std::vector<int16_t> Ramp(size_t count) {
    std::vector<int16_t> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = static_cast<int16_t>(static_cast<int>(i * 37 % 20000) - 10000);
    return v;
}

using AudioBufferTest = HeadlessAudioTest;

TEST_F(AudioBufferTest, CursorsFollowTheDeviceAndWrapRoundTheRing) {
    audio::BufferId id = Buffer(kStereo16, Ramp(400 * 2));
    uint32_t play = 1, write = 1;
    ASSERT_TRUE(audio::GetCursors(id, &play, &write));
    EXPECT_EQ(play, 0u);
    // The write cursor stays 8 frames ahead of the play cursor, even before playback starts.
    EXPECT_EQ(write, 8u * 4);
    // A stopped buffer does not move.
    audio::HeadlessAdvanceTo(3);
    ASSERT_TRUE(audio::GetCursors(id, &play, nullptr));
    EXPECT_EQ(play, 0u);

    // Playback starts at 3 ms, so the time before it must not count towards the cursor.
    ASSERT_TRUE(audio::PlayLooping(id));
    audio::HeadlessAdvanceTo(8);  // 5 ms: 220 frames
    ASSERT_TRUE(audio::GetCursors(id, &play, &write));
    EXPECT_EQ(play, 220u * 4);
    EXPECT_EQ(write, 228u * 4);
    audio::HeadlessAdvanceTo(13);  // 441 frames in all: past the 400-frame ring
    ASSERT_TRUE(audio::GetCursors(id, &play, nullptr));
    // The cursor wraps to 441 - 400 = 41 frames, and stopping keeps it there.
    EXPECT_EQ(play, 41u * 4);
    ASSERT_TRUE(audio::Stop(id));
    audio::HeadlessAdvanceTo(50);
    ASSERT_TRUE(audio::GetCursors(id, &play, nullptr));
    EXPECT_EQ(play, 41u * 4);
}

TEST_F(AudioBufferTest, LockHandsOutTwoRegionsWhenTheRangeWraps) {
    std::vector<int16_t> data = Ramp(400 * 2);
    audio::BufferId id = Buffer(kStereo16, data);
    audio::LockedRegions r;
    // The ring is 1600 bytes, so 800 bytes from offset 1200 split into 400 up to the end and 400
    // from the start.
    ASSERT_TRUE(audio::Lock(id, 1200, 800, r));
    ASSERT_EQ(r.mFirstBytes, 400u);
    ASSERT_NE(r.mSecond, nullptr);
    ASSERT_EQ(r.mSecondBytes, 400u);
    // The regions hold the current contents: the end of the ring, then its start.
    EXPECT_EQ(r.mFirst[0], static_cast<uint8_t>(data[600]));
    EXPECT_EQ(r.mSecond[0], static_cast<uint8_t>(data[0]));
    audio::LockedRegions again;
    EXPECT_FALSE(audio::Lock(id, 0, 4, again)) << "one lock at a time";
    std::fill(r.mFirst, r.mFirst + r.mFirstBytes, 0x11);
    std::fill(r.mSecond, r.mSecond + r.mSecondBytes, 0x22);
    ASSERT_TRUE(audio::Unlock(id, r));

    // Locking the whole ring from offset 0 needs no second region, and shows where the two writes
    // landed: 0x22 in bytes 0 to 399, 0x11 from 1200, and the old samples between.
    ASSERT_TRUE(audio::Lock(id, 0, 1600, r));
    EXPECT_EQ(r.mSecond, nullptr);
    EXPECT_EQ(r.mFirst[0], 0x22);
    EXPECT_EQ(r.mFirst[399], 0x22);
    EXPECT_EQ(r.mFirst[400], static_cast<uint8_t>(data[200]));
    EXPECT_EQ(r.mFirst[1200], 0x11);
    EXPECT_EQ(r.mFirst[1599], 0x11);
    EXPECT_TRUE(audio::Unlock(id, r));
    EXPECT_FALSE(audio::Unlock(id, r)) << "not locked any more";
    EXPECT_FALSE(audio::Lock(id, 1600, 4, r)) << "offset outside the ring";
    EXPECT_FALSE(audio::Lock(id, 0, 1604, r)) << "longer than the ring";
}

TEST_F(AudioBufferTest, OneSoundAtFullVolumeAndItsOwnRateIsCopiedSampleForSample) {
    std::vector<int16_t> data = Ramp(1000 * 2);
    // Both ends of the 16-bit range must come through unchanged, so the limiter may not touch a
    // single full-scale sound.
    data[0] = -32768;
    data[1] = 32767;
    audio::BufferId id = Buffer(kStereo16, data);
    ASSERT_TRUE(audio::PlayLooping(id));
    WaveSamples out = RunTo(50);  // 2205 frames: twice round the ring and more
    ASSERT_EQ(out.channels, 2);
    ASSERT_EQ(out.Frames(), 2205u);
    // The output starts after the limiter's look-ahead.
    const size_t late = 2 * audio::kMixerDelayFrames;
    for (size_t i = 0; i < late; ++i) ASSERT_EQ(out.samples[i], 0);
    for (size_t i = late; i < out.samples.size(); ++i)
        ASSERT_EQ(out.samples[i], data[(i - late) % data.size()]) << "sample " << i;
}

TEST_F(AudioBufferTest, EightBitMonoGoesToBothSides) {
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    audio::BufferId id = BufferOfBytes({1, 8, audio::kDeviceRate}, bytes);
    ASSERT_TRUE(audio::PlayLooping(id));
    WaveSamples out = RunTo(5);
    ASSERT_EQ(out.Frames(), 220u);
    for (size_t f = audio::kMixerDelayFrames; f < out.Frames(); ++f) {
        // Eight-bit samples are unsigned with silence at 128: byte 0 gives -32768 and byte 255
        // gives 32512.
        int expected = (bytes[f - audio::kMixerDelayFrames] - 128) * 256;
        ASSERT_EQ(out.samples[2 * f], expected) << f;
        ASSERT_EQ(out.samples[2 * f + 1], expected) << f;
    }
}

TEST_F(AudioBufferTest, RefusesWhatNoBufferCanHold) {
    struct Case {
        audio::PcmFormat format;
        uint32_t bytes;
    };
    // In order: three channels, 24 bits, no channels, a rate just too low and one just too high, a
    // size that splits a frame, three frames, and no bytes.
    const Case cases[] = {
        {{3, 16, 44100}, 1200},  {{2, 24, 44100}, 1200}, {{0, 16, 44100}, 1200},    {{2, 16, 99}, 1200},
        {{2, 16, 200001}, 1200}, {{2, 16, 44100}, 1202}, {{2, 16, 44100}, 12},       {{1, 8, 8000}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(audio::CreateBuffer(c.format, c.bytes), audio::kNoBuffer)
            << c.format.mChannels << " ch " << c.format.mBits << " bits " << c.format.mRate << " Hz " << c.bytes;
    // The lowest rate and four frames are accepted, just inside the limits refused above.
    EXPECT_NE(audio::CreateBuffer({1, 8, 100}, 4), audio::kNoBuffer);
    audio::CloseDevice();
    EXPECT_EQ(audio::CreateBuffer(kStereo16, 1600), audio::kNoBuffer) << "no device";
    EXPECT_FALSE(audio::PlayLooping(0));
}

TEST_F(AudioBufferTest, ReleasedBufferIsGoneAndItsSlotIsReused) {
    audio::BufferId a = Buffer(kStereo16, Ramp(200));
    audio::BufferId b = Buffer(kStereo16, Ramp(200));
    audio::ReleaseBuffer(a);
    EXPECT_FALSE(audio::SetVolume(a, -100));
    EXPECT_TRUE(audio::SetVolume(b, -100));
    // The freed id is handed out again, so an id kept after release may name a different buffer.
    EXPECT_EQ(audio::CreateBuffer(kStereo16, 800), a);
}

TEST_F(AudioBufferTest, StreamPlaysEachQueuedFrameOnceAndCountsOnlyWhatWasHeard) {
    audio::BufferId id = audio::CreateStream(300);
    ASSERT_NE(id, audio::kNoBuffer);
    std::vector<int16_t> first = Ramp(250 * 2), second = Ramp(200 * 2);
    EXPECT_EQ(audio::QueueStreamFrames(id, first.data(), 250), 250u);
    // A full ring takes what fits and returns that count, so the caller must queue the remainder
    // later.
    EXPECT_EQ(audio::QueueStreamFrames(id, second.data(), 200), 50u) << "only what the ring holds";
    ASSERT_TRUE(audio::PlayLooping(id));
    audio::HeadlessAdvanceTo(5);  // 220 frames
    uint64_t played = 0;
    uint32_t queued = 0;
    ASSERT_TRUE(audio::GetStreamProgress(id, played, queued));
    EXPECT_EQ(played, 220u);
    EXPECT_EQ(queued, 80u);
    // The rest of the second piece goes in where the ring wraps.
    EXPECT_EQ(audio::QueueStreamFrames(id, second.data() + 100, 150), 150u);
    WaveSamples out = RunTo(20);  // 882 frames: the stream runs dry after 450
    ASSERT_TRUE(audio::GetStreamProgress(id, played, queued));
    // The count stops at the 450 frames queued, although the device ran for 882.
    EXPECT_EQ(played, 450u);
    EXPECT_EQ(queued, 0u);
    std::vector<int16_t> expected(first);
    expected.insert(expected.end(), second.begin(), second.end());
    const size_t late = 2 * audio::kMixerDelayFrames;
    ASSERT_EQ(out.Frames(), 882u);
    for (size_t i = 0; i < out.samples.size(); ++i) {
        int want = i >= late && i - late < expected.size() ? expected[i - late] : 0;
        ASSERT_EQ(out.samples[i], want) << "sample " << i;
    }
    EXPECT_EQ(audio::CreateStream(3), audio::kNoBuffer);
    EXPECT_EQ(audio::QueueStreamFrames(audio::CreateBuffer(kStereo16, 1600), first.data(), 4), 0u)
        << "a looping buffer is no stream";
}

TEST_F(AudioBufferTest, StoppedStreamKeepsItsFramesAndItsVolumeApplies) {
    audio::BufferId id = audio::CreateStream(1000);
    std::vector<int16_t> data(800 * 2, 16384);
    ASSERT_EQ(audio::QueueStreamFrames(id, data.data(), 800), 800u);
    // The volume is in hundredths of a decibel: 10^(-602/2000) is about 0.50003, which turns 16384
    // into about 8192.6.
    ASSERT_TRUE(audio::SetVolume(id, -602));  // half the amplitude, to within a part in 2000
    ASSERT_TRUE(audio::PlayLooping(id));
    audio::HeadlessAdvanceTo(5);
    ASSERT_TRUE(audio::Stop(id));
    audio::HeadlessAdvanceTo(10);
    ASSERT_TRUE(audio::PlayLooping(id));
    WaveSamples out = RunTo(20);
    uint64_t played = 0;
    uint32_t queued = 0;
    ASSERT_TRUE(audio::GetStreamProgress(id, played, queued));
    // The stream plays from 0 to 5 ms and from 10 to 20 ms. These 661 frames are fewer than the
    // 800 queued, so the silence between comes from the stop and not from running dry.
    EXPECT_EQ(played, 220u + 441u);
    const size_t late = audio::kMixerDelayFrames;
    EXPECT_NEAR(out.samples[2 * (late + 10)], 8192, 8);
    EXPECT_EQ(out.samples[2 * (220 + late + 10)], 0) << "silent while stopped";
    // Playback resumes at output frame 441, the 10 ms mark, plus the mixer's delay.
    EXPECT_NEAR(out.samples[2 * (441 + late + 10)], 8192, 8);
}

}  // namespace
