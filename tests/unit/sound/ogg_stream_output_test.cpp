// The samples an Ogg Vorbis stream delivers, pinned by checksums taken while the decoder was
// still opened and positioned afresh for every half buffer: the stream delivers the same bytes
// however the decoder is driven, across loop passes, seeks, pauses and new plays.
//
// The file is data/pink_noise.ogg, 2.5 s of stereo pink noise at 44.1 kHz, made once with
// "sox -R -n -r 44100 -c 2 -b 16 pink.wav synth 2.5 pinknoise gain -10" and "oggenc -q 0"; it is
// kept in the repository so that the checksums do not depend on the installed encoder.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/state.h"
#include "resource/memory_files.h"
#include "sound/sound_object.h"
#include "sound/sound_queue.h"
#include "sound/sound_stream.h"
#include "sound_fixture.h"

namespace {

constexpr const char* kOggName = "pink_noise.ogg";

std::vector<uint8_t> OggBytes() {
    std::ifstream in(std::string(KV_SOUND_DATA_DIR) + "/" + kOggName, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// FNV-1a, 64 bits.
void Mix(uint64_t& hash, std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ull;
}
constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;

// No seek before the step's halves: the filling goes on where it is.
constexpr int32_t kGoOn = INT32_MIN;

struct StreamStep {
    int32_t seekMs;  // kGoOn or a position for SeekSound
    int halves;
};

struct StreamCase {
    const char* name;
    int32_t loopStart, end, passes;  // end 0: the file's length; passes 0: endless
    std::vector<StreamStep> steps;
    uint64_t hash;  // of every half delivered, in order
};

class OggStreamOutput : public testing::TestWithParam<StreamCase> {
protected:
    void SetUp() override {
        audio::ResetAudioState();
        ASSERT_EQ(audio::OpenDevice({.mHeadless = true}), audio::OpenResult::Ok);
    }
    void TearDown() override { audio::ResetAudioState(); }
};

TEST_P(OggStreamOutput, HalvesKeepTheirBytes) {
    const StreamCase& c = GetParam();
    SoundObject object;
    object.mKind = kSoundKindOgg;
    object.mStream.mFileData = OggBytes();
    ASSERT_FALSE(object.mStream.mFileData.empty());
    object.mStream.mHasFileData = true;
    ASSERT_EQ(OpenSoundStream(object), 0);
    ASSERT_EQ(object.mLength, 2500);
    object.mLoopStart = c.loopStart;
    if (c.end != 0) object.mEndPosition = c.end;
    object.mPassesLeft = c.passes;

    SoundStream& s = object.mStream;
    const uint32_t half = s.mBufferSize / 2;
    uint64_t hash = kHashStart;
    int filled = 0;
    for (const StreamStep& step : c.steps) {
        if (step.seekMs != kGoOn) SeekSound(object, step.seekMs);
        for (int i = 0; i < step.halves; ++i, ++filled) {
            s.mFillOffset = filled % 2 == 0 ? 0 : half;
            ASSERT_EQ(FillHalf(object), 0) << "half " << filled;
            audio::LockedRegions regions;
            ASSERT_TRUE(audio::Lock(s.mBuffer, s.mFillOffset, half, regions));
            Mix(hash, {regions.mFirst, regions.mFirstBytes});
            ASSERT_TRUE(audio::Unlock(s.mBuffer, regions));
        }
    }
    EXPECT_EQ(hash, c.hash) << std::hex << "0x" << hash;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, OggStreamOutput,
    testing::Values(
        // Once to the end, then silence.
        StreamCase{"Once", 0, 0, 1, {{0, 7}}, 0xd9ae0d6ce3a521de},
        // Endless from a loop start inside the file, wrapping several times.
        StreamCase{"EndlessFromInside", 900, 0, 0, {{0, 16}}, 0x670219ee99a885e7},
        // A start, a loop start and an end inside the file, three passes.
        StreamCase{"InsideThreePasses", 1100, 1900, 3, {{300, 10}}, 0x44c903f98d49e315},
        // Seeks between halves, forwards and back, as a resume or a new play makes them.
        StreamCase{"Seeks", 0, 0, 0, {{0, 2}, {1700, 3}, {200, 2}, {kGoOn, 2}, {2499, 2}}, 0x9a2289680ff7e5b3},
        // Leading silence before the first pass, a loop start near the end.
        StreamCase{"LeadingSilence", 2000, 0, 4, {{-700, 10}}, 0x295ef7eeb928f46f},
        // A seek past the end lands 10 ms before it.
        StreamCase{"PastTheEnd", 2400, 0, 3, {{5000, 4}}, 0x320c943a0b51ba05},
        // A pass of a few milliseconds, repeated for ever.
        StreamCase{"TinyPass", 0, 3, 0, {{0, 3}}, 0xef8474d0ae825fc5}),
    [](const testing::TestParamInfo<StreamCase>& p) { return std::string(p.param.name); });

// Through the sound thread and the mixer, with pauses (which release the buffer and resume from
// the position heard), loop passes and a new play after a stop.
class OggPlaybackOutput : public SoundTest {
protected:
    ObjectNode* LoadOgg() {
        AppendMemoryFile(0, kOggName, 0, OggBytes());
        ObjectNode* node = NewSound("bgm");
        Load(node, kOggName);
        return node;
    }
    uint64_t CaptureHash() {
        WaveSamples out = Capture();
        uint64_t hash = kHashStart;
        Mix(hash, {reinterpret_cast<const uint8_t*>(out.samples.data()), out.samples.size() * sizeof(int16_t)});
        return hash;
    }
};

TEST_F(OggPlaybackOutput, PausesInsideLoopingPasses) {
    ObjectNode* node = LoadOgg();
    Send(node, kRequestLoopStart, 900);
    SetLoopCount(node, 0);
    SendAndWait(node, kRequestPlay, 0);
    Advance(700);
    SendAndWait(node, kRequestPause, 1);
    Advance(250);
    SendAndWait(node, kRequestPause, 0);
    Advance(1900);
    SendAndWait(node, kRequestPause, 1);
    Advance(100);
    SendAndWait(node, kRequestPause, 0);
    Advance(1200);
    uint64_t hash = CaptureHash();
    EXPECT_EQ(hash, 0x86e5da5d9432e334u) << std::hex << "0x" << hash;
}

TEST_F(OggPlaybackOutput, StartPositionStopAndNewPlay) {
    ObjectNode* node = LoadOgg();
    Send(node, kRequestStartPosition, 1600);
    Send(node, kRequestLoopStart, 400);
    Send(node, kRequestEndPosition, 2200);
    SetLoopCount(node, 2);
    SendAndWait(node, kRequestPlay, 0);
    Advance(900);
    Send(node, kRequestFadeOut, 0);
    Advance(100);
    EXPECT_EQ(StateOf(node), kSoundIdle);
    SetLoopCount(node, 1);
    SendAndWait(node, kRequestPlay, 0);
    Advance(1300);
    SendAndWait(node, kRequestPause, 1);
    Advance(50);
    SendAndWait(node, kRequestPause, 0);
    Advance(1400);
    EXPECT_EQ(StateOf(node), kSoundIdle);
    uint64_t hash = CaptureHash();
    EXPECT_EQ(hash, 0xa84afeb169a5a535u) << std::hex << "0x" << hash;
}

}  // namespace
