/*
 * Runs the desktop backend against SDL drivers chosen through the environment, with no sound
 * hardware needed. One test plays a known ramp in real time and compares two records of it, the
 * file written by SDL's disk driver and the engine's own capture, first with each other and then
 * with the ramp. The other asks for a driver that does not exist and expects the open to fail. The
 * variables must be set before the device is opened and are removed again so that later tests in
 * the process do not inherit them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/audio/state.h"
#include "wave_samples.h"

namespace {

// The desktop backend with SDL's disk driver, which writes what it would play to a file.
TEST(SdlAudioDevice, DiskDriverReceivesTheMixedSamples) {
    audio::ResetAudioState();
    std::string folder = TestFolder();
    std::string rawPath = folder + "/disk.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", rawPath.c_str(), 1);
    ASSERT_EQ(audio::OpenDevice({}), audio::OpenResult::Ok);
    EXPECT_FALSE(audio::DeviceHeadless());
    ASSERT_TRUE(audio::StartCapture(folder + "/capture.wav"));
    const uint32_t frames = 441;
    audio::BufferId id = audio::CreateBuffer({1, 16, audio::kDeviceRate}, frames * 2);
    audio::LockedRegions r;
    ASSERT_TRUE(audio::Lock(id, 0, frames * 2, r));
    for (uint32_t i = 0; i < frames; ++i) {
        // The ramp climbs from -11000 to 11000 in steps of 50, so a value occurs once per pass and
        // tells its own position.
        int16_t v = static_cast<int16_t>(i * 50 - 11000);
        r.mFirst[2 * i] = static_cast<uint8_t>(v);
        r.mFirst[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
    }
    ASSERT_TRUE(audio::Unlock(id, r));
    ASSERT_TRUE(audio::PlayLooping(id));
    // SDL pulls the samples in real time here, so the test has to wait: 300 ms are about thirty
    // passes of the 10 ms buffer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    audio::CloseDevice();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(rawPath, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveSamples captured = ReadWaveSamples(folder + "/capture.wav");
    ASSERT_GT(captured.Frames(), frames);
    // The device got exactly what the capture recorded, and that is the buffer going round. The
    // device may have taken a period of silence before the capture started, so the two are
    // compared from their first sound on.
    std::vector<int16_t> device(raw.size() / 2);
    for (size_t i = 0; i < device.size(); ++i)
        device[i] = static_cast<int16_t>(static_cast<uint8_t>(raw[2 * i]) | static_cast<uint8_t>(raw[2 * i + 1]) << 8);
    auto firstSound = [](const std::vector<int16_t>& samples) {
        return static_cast<size_t>(std::find_if(samples.begin(), samples.end(), [](int16_t v) { return v != 0; }) - samples.begin());
    };
    // Halving turns a sample index into a stereo frame, so the comparison starts on a left sample.
    size_t start = firstSound(captured.samples) / 2, deviceStart = firstSound(device) / 2;
    ASSERT_GE(deviceStart, start);
    // The extra silence at the front of the device's file, in samples rather than frames.
    size_t lead = 2 * (deviceStart - start);
    ASSERT_GE(device.size(), lead + captured.samples.size());
    for (size_t i = 0; i < captured.samples.size(); ++i) ASSERT_EQ(device[lead + i], captured.samples[i]) << i;
    ASSERT_LT(start + frames, captured.Frames());
    int16_t first = captured.samples[2 * start];
    // Recovers the ramp position from the first value heard: -11000 gives 0 and -10000 gives 20.
    // From phase 0, the third frame after the start should hold 3 * 50 - 11000 = -10850.
    size_t phase = static_cast<size_t>((first + 11000) / 50);
    for (size_t f = start; f < start + frames; ++f)
        ASSERT_EQ(captured.samples[2 * f], static_cast<int16_t>(((f - start + phase) % frames) * 50 - 11000)) << f;
    std::filesystem::remove_all(folder);
}

TEST(SdlAudioDevice, AMissingDriverIsNoDriver) {
    audio::ResetAudioState();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(audio::OpenDevice({}), audio::OpenResult::NoDriver);
    unsetenv("SDL_AUDIODRIVER");
    // A failed open must also leave no device behind.
    EXPECT_FALSE(audio::DeviceOpen());
}

}  // namespace
