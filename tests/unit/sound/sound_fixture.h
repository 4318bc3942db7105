#pragma once
// A sound tree with the sound thread running on the headless device under the virtual clock,
// the mixer's output captured, and sound files made by sox and oggenc once per test program.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "script/object_tree.h"
#include "sound/sound_object.h"
#include "sound/sound_queue.h"
#include "wave_samples.h"

// The test files, in a folder made once: "noise.wav" (1 s of stereo noise at 44.1 kHz),
// "noise.ogg" and its oggdec decoding "noise_ogg.wav", "sine.wav" (3 s of a 1 kHz mono sine),
// "chained.ogg" (two logical streams), "ima.wav" and "ms.wav" (ADPCM) with their sox decodings
// "ima_ref.wav" and "ms_ref.wav".
const std::string& SoundFiles();

class SoundTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sound node below the root (key 1 unless given).
    ObjectNode* NewSound(const std::string& name, int64_t key = 1);
    // Puts a file of SoundFiles() into the memory files under its own name.
    void Provide(const std::string& file);
    // Loads a provided file (kind from its extension) and waits for the load.
    void Load(ObjectNode* node, const std::string& file);
    void Send(ObjectNode* node, uint8_t kind, int64_t argument);
    void SendAndWait(ObjectNode* node, uint8_t kind, int64_t argument);
    // The loop count goes to the object at once and to the queue, as the sound command does.
    void SetLoopCount(ObjectNode* node, int32_t count);
    // Moves the virtual clock on in steps of the sound thread's and waits until it caught up.
    void Advance(uint32_t ms);
    // The capture frame where what the device plays from clock time `ms` comes out.
    size_t FrameAt(uint32_t ms) const;
    WaveSamples Capture();
    uint8_t StateOf(ObjectNode* node);

    std::string mCapturePath;
    ObjectNode* mRoot = nullptr;
    static constexpr uint32_t kStartMs = 1000;
};

// The frames [from, to) of a reference decoding, appended to `out`.
void AppendFrames(std::vector<int16_t>& out, const WaveSamples& reference, size_t from, size_t to);
