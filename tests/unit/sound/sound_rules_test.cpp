/*
 * Checks the rules around sound playback without starting the sound thread: level conversion,
 * volume through groups, the request queue, error texts, a failing device and a refused stream.
 * The tree tests put requests into the shared global queue and take the thread's part themselves
 * by calling RunQueuedCommands. They also set or read the thread and queue globals directly, so
 * the state is reset around each of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "../sound_decode/wave_images.h"
#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/audio/audio.h"
#include "platform/ui/message_box.h"
#include "sound/sound_errors.h"
#include "sound/sound_levels.h"
#include "sound/sound_object.h"
#include "sound/sound_queue.h"
#include "sound/sound_startup.h"
#include "sound/sound_stream.h"
#include "sound/state.h"

namespace {

// Attenuation is 4000 * log10(level / 256) in hundredths of a decibel, cut toward zero: level 1
// gives -9632.96 and so -9632. Levels of 0 and below give the floor of -10000.
TEST(SoundLevels, LevelsBecomeBufferValues) {
    struct Case {
        int32_t level;
        int32_t attenuation;
    };
    for (Case c : {Case{256, 0}, Case{128, -1204}, Case{64, -2408}, Case{1, -9632}, Case{0, -10000}, Case{-5, -10000}})
        EXPECT_EQ(AttenuationOf(c.level), c.attenuation) << c.level;
    struct PanCase {
        int32_t pan;
        int32_t value;
    };
    // 256 is the centre, and both sides follow the attenuation rule: 128 gives -1204, and 384,
    // which is 128 from the right edge, gives +1204. Values outside 0 to 512 count as centre.
    for (PanCase c : {PanCase{256, 0}, PanCase{0, -10000}, PanCase{512, 10000}, PanCase{128, -1204}, PanCase{384, 1204},
                      PanCase{513, 0}, PanCase{-1, 0}})
        EXPECT_EQ(PanValueOf(c.pan), c.value) << c.pan;
    struct FrequencyCase {
        int32_t frequency;
        uint32_t base, hz;
    };
    // The rate is base * (256 + frequency) / 512, so 0 halves it and 512 gives one and a half
    // times. The result is held within 100 to 200000: 150 would become 75 and is raised to 100. A
    // frequency above 512 leaves the base unchanged.
    for (FrequencyCase c : {FrequencyCase{256, 44100, 44100}, FrequencyCase{0, 44100, 22050}, FrequencyCase{512, 44100, 66150},
                            FrequencyCase{600, 44100, 44100}, FrequencyCase{0, 150, 100}, FrequencyCase{512, 190000, 200000}})
        EXPECT_EQ(FrequencyValueOf(c.frequency, c.base), c.hz) << c.frequency << " of " << c.base;
}

class SoundTreeTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSoundState();
        ResetErrorReportState();
        ProbeSoundLibrary();
        mRoot = CreateRootNode();
        SetNodePayload(mRoot, PayloadKind::Sound, CreateSoundObject(mRoot));
    }
    void TearDown() override {
        FreeAllNodes();
        ResetSoundState();
    }
    // Writes the volume straight into the object, as no thread is there to carry out a volume
    // request.
    ObjectNode* Add(ObjectNode* parent, const char* name, uint8_t kind, int32_t volume) {
        ObjectNode* node = CreateNode(parent, name, 1, kind);
        SetNodePayload(node, PayloadKind::Sound, CreateSoundObject(node));
        SoundOf(node)->mVolume = volume;
        return node;
    }
    ObjectNode* mRoot = nullptr;
};

TEST_F(SoundTreeTest, GroupsScaleAndSilenceEverythingBelow) {
    ObjectNode* group = Add(mRoot, "bgm", kNodeFolder, 128);
    ObjectNode* inner = Add(group, "inner", kNodeFolder, 128);
    ObjectNode* sound = Add(inner, "a", kNodeObject, 200);
    // Each group scales in turn: 200 * 128 / 256 is 100, and the outer group makes it 50.
    EXPECT_EQ(EffectiveVolume(sound), 200 * 128 / 256 * 128 / 256);
    // Switching off a group two levels up silences the sound but leaves the stored volumes alone,
    // so switching it on again brings back 50.
    SoundOf(group)->mEnabled = 0;
    EXPECT_EQ(EffectiveVolume(sound), 0);
    SoundOf(group)->mEnabled = 1;
    EXPECT_EQ(EffectiveVolume(sound), 50);
}

TEST_F(SoundTreeTest, AFullQueueDropsTheNewRequestAndKeepsTheOthers) {
    ObjectNode* sound = Add(mRoot, "a", kNodeObject, 256);
    // The ring takes one request fewer than it has slots. One slot stays free, because a tail that
    // reached the head would look like an empty queue.
    for (int i = 0; i < kSoundQueueSize - 1; ++i) ASSERT_GE(QueueSoundCommand(sound, kRequestSync, i).mIndex, 0) << i;
    EXPECT_TRUE(ReportedErrors().empty());
    SoundTicket dropped = QueueSoundCommand(sound, kRequestPlay, 0);
    EXPECT_EQ(dropped.mIndex, -1);
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 110200);
    EXPECT_FALSE(ReportedErrors()[0].mFatal);
    WaitSoundCommand(dropped);  // returns at once: nothing to wait for
    std::lock_guard lock(g_EngineLock);
    EXPECT_EQ((g_SoundQueueTail + 1) % kSoundQueueSize, g_SoundQueueHead);
    // Runs the waiting requests on the test's own thread, with the lock held.
    EXPECT_EQ(RunQueuedCommands(0, false, 0), 0);
    EXPECT_EQ(g_SoundQueueHead, g_SoundQueueTail) << "every waiting request ran";
    // The last accepted request sits in slot kSoundQueueSize - 2 with its own argument, so the
    // dropped one did not overwrite it.
    EXPECT_EQ(g_SoundQueue[static_cast<size_t>(kSoundQueueSize - 2)].mArgument, kSoundQueueSize - 2);
}

TEST_F(SoundTreeTest, RequestsForAnObjectThatIsGoneCountAsDone) {
    ObjectNode* sound = Add(mRoot, "a", kNodeObject, 256);
    SoundTicket ticket = QueueSoundCommand(sound, kRequestPlay, 0);
    // The sound thread is running (for this test), so only the object's end releases the waiter.
    g_SoundThreadDone = 0;
    // Taking the object away clears the pointer in its waiting request, which is what lets
    // WaitSoundCommand return.
    SetNodePayload(sound, PayloadKind::Sound, nullptr);
    WaitSoundCommand(ticket);
    g_SoundThreadDone = -1;
    std::lock_guard lock(g_EngineLock);
    EXPECT_EQ(g_SoundQueue[static_cast<size_t>(ticket.mIndex)].mObject, nullptr);
    // The entry stays in the queue without an object, and running it must be harmless.
    EXPECT_EQ(RunQueuedCommands(0, false, 0), 0);
}

TEST(SoundStartup, ADeviceThatCannotOpenShowsTheNoDriverText) {
    // In headless mode the message box text goes to stderr, where the test can read it.
    ui::SetHeadless(true);
    // SDL takes its audio driver from this variable, so an unknown name makes opening the device
    // fail on any machine.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_NE(CreateSoundDevice(), 0);
    std::string shown = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(shown.find("サウンド初期化エラー"), std::string::npos) << shown;
    EXPECT_NE(shown.find("利用可能なサウンドドライバが存在しませんでした。"), std::string::npos) << shown;
    EXPECT_FALSE(audio::DeviceOpen());
}

TEST(SoundErrors, TextsCarryTheNumberExceptForChainedOgg) {
    EXPECT_EQ(SoundErrorText(320), Utf8ToCp932("エラー番号：320\n\nサウンド再生位置取得エラーです。"));
    EXPECT_EQ(SoundErrorText(90002), Utf8ToCp932("エラー番号：90002\n\noggデコードエラーです。"));
    EXPECT_EQ(SoundErrorText(1045), Utf8ToCp932("複数曲連結OGGには対応していません。"));
    std::string internal = SoundErrorText(10031);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(internal.rfind(Utf8ToCp932("エラー番号：10031\n\nサウンド関係で内部エラーが発生しました。"), 0), 0u);
}

TEST(SoundStream, ConvertedWaveNoBufferHoldsIsRefusedOnceItsLayoutIsKnown) {
    SoundObject object;
    object.mKind = kSoundKindWave;
    // Six channels of 32-bit float make 24 bytes a frame, so the data holds two frames.
    object.mStream.mFileData = Riff({{"fmt ", Format(3, 6, 44100, 32)}, {"data", std::vector<uint8_t>(48, 0)}});
    object.mStream.mHasFileData = true;
    EXPECT_EQ(OpenSoundStream(object), -10310);
    EXPECT_EQ(object.mStream.mFormat.mChannels, 6);
    // The layout is that of the converted samples, 16 bits rather than the file's 32, and it is
    // filled in even though the open fails.
    EXPECT_EQ(object.mStream.mFormat.mBits, 16);
    EXPECT_EQ(object.mStream.mFormat.mRate, 44100u);
}

}  // namespace
