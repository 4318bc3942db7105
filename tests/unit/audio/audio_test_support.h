/*
 * Gives each test a fresh audio state, a virtual clock starting at 0 and a capture that is already
 * recording when the first buffer plays. A test fills buffers through the helpers, starts them,
 * advances the clock and compares the samples read back from the capture file. Teardown resets the
 * audio state, returns to the real clock and deletes the whole folder that held the capture.
 */
#pragma once
// A headless device on the virtual clock, with the capture read back after a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/state.h"
#include "platform/os/clock.h"
#include "wave_samples.h"

class HeadlessAudioTest : public testing::Test {
protected:
    void SetUp() override {
        audio::ResetAudioState();
        os::UseVirtualClock(0);
        ASSERT_EQ(audio::OpenDevice({.mHeadless = true}), audio::OpenResult::Ok);
        mCapturePath = TestFolder() + "/capture.wav";
        ASSERT_TRUE(audio::StartCapture(mCapturePath));
    }
    void TearDown() override {
        audio::ResetAudioState();
        os::UseRealClock();
        std::filesystem::remove_all(std::filesystem::path(mCapturePath).parent_path());
    }

    // A buffer holding `samples` (16-bit, interleaved) or `bytes` (8-bit).
    audio::BufferId Buffer(const audio::PcmFormat& format, const std::vector<int16_t>& samples) {
        std::vector<uint8_t> bytes(samples.size() * 2);
        for (size_t i = 0; i < samples.size(); ++i) {
            // Low byte first: -2 is 0xFFFE and is stored as FE, FF.
            bytes[2 * i] = static_cast<uint8_t>(samples[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
        }
        return BufferOfBytes(format, bytes);
    }
    audio::BufferId BufferOfBytes(const audio::PcmFormat& format, const std::vector<uint8_t>& bytes) {
        audio::BufferId id = audio::CreateBuffer(format, static_cast<uint32_t>(bytes.size()));
        EXPECT_NE(id, audio::kNoBuffer);
        audio::LockedRegions r;
        EXPECT_TRUE(audio::Lock(id, 0, static_cast<uint32_t>(bytes.size()), r));
        // A lock from offset 0 over the whole ring does not wrap, so the first region takes all
        // the bytes.
        std::copy(bytes.begin(), bytes.end(), r.mFirst);
        EXPECT_TRUE(audio::Unlock(id, r));
        return id;
    }
    // Runs the device to `ms` and returns everything captured so far.
    WaveSamples RunTo(uint32_t ms) {
        // The time is absolute, not a length. The capture is stopped before it is read, so a test
        // that wants a second run has to start a new capture.
        audio::HeadlessAdvanceTo(ms);
        audio::StopCapture();
        return ReadWaveSamples(mCapturePath);
    }

    std::string mCapturePath;
};
