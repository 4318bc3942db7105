// The input journal: its line form, damaged files, and a replay that gives the recorded input.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/state.h"
#include "window/input/input_journal.h"
#include "window/input/sample_input.h"
#include "window/input/state.h"
#include "window/input/update_input.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window_fixture.h"

namespace {

using K = video::EventKind;

TEST(JournalLine, EveryFieldSurvivesTheRoundTrip) {
    JournalEntry entry;
    entry.mFrame = 1234;
    entry.mRecord = 2;
    entry.mEvent.mKind = K::DropFile;
    entry.mEvent.mCode = 1;
    entry.mEvent.mX = -7;
    entry.mEvent.mY = 65535;
    entry.mEvent.mModifiers = video::kModCtrl;
    entry.mEvent.mText = "/tmp/a b/\xE7\x94\xBB";
    std::string line = FormatJournalLine(entry);
    // The fields are frame, event, window record, code, x, y, modifiers and text. The text is
    // written as hex, so the space in the path (20) and the bytes beyond ASCII (e794bb) cannot
    // disturb fields that are split at spaces.
    EXPECT_EQ(line, "1234 DropFile 2 1 -7 65535 2 2f746d702f6120622fe794bb");
    JournalEntry back;
    ASSERT_TRUE(ParseJournalLine(line, back));
    EXPECT_EQ(back.mFrame, 1234u);
    EXPECT_EQ(back.mRecord, 2);
    EXPECT_EQ(back.mEvent.mKind, K::DropFile);
    EXPECT_EQ(back.mEvent.mCode, 1);
    EXPECT_EQ(back.mEvent.mX, -7);
    EXPECT_EQ(back.mEvent.mY, 65535);
    EXPECT_EQ(back.mEvent.mModifiers, video::kModCtrl);
    EXPECT_EQ(back.mEvent.mText, entry.mEvent.mText);
}

TEST(JournalLine, DamagedLinesAreRefused) {
    // Apart from the empty one, these are variations of the valid line "12 KeyDown 0 65 0 0 0 -"
    // with one thing wrong. The "-" stands for an empty text, and 99999999999 does not fit in 32
    // bits.
    const char* lines[] = {
        "",
        "12 KeyDown 0 65 0 0 0",          // no text field
        "12 KeyDown 0 65 0 0 0 - extra",  // one field too many
        "12 Explode 0 65 0 0 0 -",        // no such event
        "12 KeyDown 4 65 0 0 0 -",        // window record 4
        "-1 KeyDown 0 65 0 0 0 -",
        "12 KeyDown 0 6x5 0 0 0 -",
        "12 KeyDown 0 65 0 0 0 abc",      // odd hex
        "12 KeyDown 0 65 0 0 0 zz",
        "12 KeyDown 0 99999999999 0 0 0 -",
    };
    for (const char* line : lines) {
        JournalEntry entry;
        EXPECT_FALSE(ParseJournalLine(line, entry)) << line;
    }
}

class JournalTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The process id keeps test programs that run at the same time from sharing a journal.
        mFile = std::filesystem::temp_directory_path() / ("kv_journal_" + std::to_string(::getpid()));
    }
    void TearDown() override {
        // Stops the journal before its file is removed, also when a failed assertion left a test
        // early.
        StopInputJournal();
        std::filesystem::remove(mFile);
        WindowFixture::TearDown();
    }
    // Frames as the run loop runs them: pump, sample, frame.
    std::vector<int64_t> Run(int frames, const std::vector<std::pair<int, video::Event>>& input) {
        std::vector<int64_t> counters;
        for (int frame = 0; frame < frames; ++frame) {
            for (const auto& [at, event] : input) {
                if (at != frame) continue;
                video::Event e = event;
                // Filled in here because Key and Move know no window, and the main window is
                // created anew between recording and replay.
                e.mWindow = MainWindowId();
                video::PushEvent(e);
            }
            Pump();
            SampleInputState();
            ++g_FrameCallCount;
            // The time is computed from the frame number, not read from a clock, so both runs see
            // the same times.
            UpdateInput(1000 + 16 * static_cast<uint32_t>(frame));
            // Packs the K key's counter and the mouse position into one number, so a difference in
            // either shows.
            counters.push_back(g_KeyCounter['K'] * 1000 + g_WindowRecords[0].mMouseX);
        }
        return counters;
    }
    std::filesystem::path mFile;
};

video::Event Key(K kind) {
    video::Event e;
    e.mKind = kind;
    e.mCode = 'K';
    return e;
}

video::Event Move(int x) {
    video::Event e;
    e.mKind = K::MouseMove;
    e.mX = x;
    e.mY = 20;
    return e;
}

TEST_F(JournalTest, AReplayGivesTheRecordedInputAndIgnoresTheDesktop) {
    CreateMain(800, 600);
    ASSERT_TRUE(StartInputJournal(mFile.string(), ""));
    std::vector<int64_t> recorded =
        Run(8, {{1, Key(K::KeyDown)}, {2, Move(5)}, {4, Key(K::KeyUp)}, {5, Move(9)}});
    StopInputJournal();

    // Sets the fixture up again so that no key or pointer state of the recording is left. The
    // process id is the same, so mFile still names the recorded journal.
    SetUp();
    CreateMain(800, 600);
    ASSERT_TRUE(StartInputJournal("", mFile.string()));
    // What the desktop sends now is not the recorded run's input.
    std::vector<int64_t> replayed = Run(8, {{3, Key(K::KeyDown)}, {3, Move(300)}});
    EXPECT_EQ(replayed, recorded);
    // K goes down in frame 1, so its counter is 2 in frame 2, where the mouse reaches x 5: 2005.
    // Without this check two runs that both saw no input would pass as equal.
    EXPECT_EQ(recorded[2], 2 * 1000 + 5);
}

TEST_F(JournalTest, AReplayedJournalStartsWithTheRecordedActivation) {
    CreateMain(800, 600);
    // Set before the journal starts, and no frame runs while it records, so the journal has to
    // note the state by itself.
    g_WindowRecords[0].mActive = false;
    ASSERT_TRUE(StartInputJournal(mFile.string(), ""));
    StopInputJournal();
    SetUp();
    CreateMain(800, 600);
    // The new window starts active, so the change seen after the pump must come from the journal.
    ASSERT_TRUE(MainWindowCountsActive());
    ASSERT_TRUE(StartInputJournal("", mFile.string()));
    Pump();
    EXPECT_FALSE(MainWindowCountsActive());
}

TEST_F(JournalTest, ADamagedJournalIsNamedWithItsLine) {
    CreateMain(800, 600);
    {
        std::ofstream out(mFile);
        out << "kavori-journal 1\n5 KeyDown 0 65 0 0 0 -\n3 KeyUp 0 65 0 0 0 -\n";
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartInputJournal("", mFile.string()));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("damaged at line 3"), std::string::npos) << said;
    {
        // Opening the file again empties it. The inner block closes the stream, so the text is on
        // disk before the journal is read.
        std::ofstream out(mFile);
        out << "something else\n";
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartInputJournal("", mFile.string()));
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is not an input journal"), std::string::npos) << said;
}

}  // namespace
