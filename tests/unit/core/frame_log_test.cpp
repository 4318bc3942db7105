/*
 * Checks the per-frame text log from opening to closing, including what happens when the file
 * cannot be created or written. Frame() plays the run loop: it stamps the marks in order, moves
 * the virtual clock by one period and ends the line. The tests then read the file back, or catch
 * standard error to see what was said about a failure.
 */
#include "core/frame_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/state.h"
#include "platform/os/clock.h"

namespace {

class FrameLogTest : public testing::Test {
protected:
    void SetUp() override {
        ResetShellState();
        // The clock starts away from zero, so a log that wrote absolute instants instead of
        // instants since the opening would fail the comparison.
        os::UseVirtualClock(5000);
        // The process id keeps test processes that run at the same time from sharing a file.
        mPath = testing::TempDir() + "frame_log_" + std::to_string(getpid()) + ".txt";
    }
    void TearDown() override {
        ResetShellState();
        os::UseRealClock();
        std::remove(mPath.c_str());
    }

    std::string Contents() const {
        std::ifstream in(mPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string mPath;
};

// One frame through every point the run loop stamps; `composed` says whether it composed and
// presented (a frame whose drawing is skipped passes neither).
void Frame(uint64_t number, uint32_t periodMs, bool composed) {
    MarkFrame(FrameMark::kStart);
    if (composed) {
        MarkFrame(FrameMark::kComposeBegin);
        MarkFrame(FrameMark::kComposeEnd);
    }
    // The whole period passes before the pacing mark, so on the engine clock the paced instant is
    // the start plus periodMs.
    os::AdvanceVirtualClock(periodMs);
    MarkFrame(FrameMark::kPaced);
    if (composed) {
        MarkFrame(FrameMark::kPresentBegin);
        MarkFrame(FrameMark::kPresentEnd);
    }
    EndFrameLogLine(number, 60);
}

TEST_F(FrameLogTest, OneLinePerFrameAfterTheHeader) {
    ASSERT_EQ(OpenFrameLog(mPath), 0);
    EXPECT_EQ(Contents(), "") << "the header goes out with the first frame";
    Frame(1, 16, true);
    Frame(2, 17, false);
    Frame(3, 16, true);
    CloseFrameLog();

    std::istringstream lines(Contents());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line + "\n", kFrameLogHeader);
    // Instants count from the opening on the engine clock; durations are real and small here.
    const struct {
        uint64_t frame;
        // Instants are in microseconds. Frame 2 starts where frame 1 was paced, at 16000, and its
        // 17 ms bring it to 33000; another 16 ms bring frame 3 to 49000.
        long long start, paced;
    } expected[] = {{1, 0, 16000}, {2, 16000, 33000}, {3, 33000, 49000}};
    for (const auto& e : expected) {
        ASSERT_TRUE(std::getline(lines, line)) << "frame " << e.frame;
        std::istringstream fields(line);
        unsigned long long frame = 0;
        int rate = 0;
        // A line that ends too early leaves the -1 in place, so a missing duration fails the
        // checks for 0 or more below.
        long long start = 0, compose = -1, paced = 0, present = -1;
        fields >> frame >> rate >> start >> compose >> paced >> present;
        EXPECT_EQ(frame, e.frame);
        EXPECT_EQ(rate, 60);
        EXPECT_EQ(start, e.start);
        EXPECT_EQ(paced, e.paced);
        EXPECT_GE(compose, 0);
        EXPECT_GE(present, 0);
        EXPECT_LT(compose + present, 1000000);
    }
    EXPECT_FALSE(std::getline(lines, line)) << "a line too many: " << line;
}

TEST(FrameLogLine, PointsAFrameDidNotPass) {
    std::array<int64_t, kFrameMarkCount> marks;
    marks.fill(-1);
    marks[static_cast<size_t>(FrameMark::kStart)] = 1500;
    // No composition and no pacing: durations 0, the missing instant -1.
    EXPECT_EQ(FormatFrameLogLine(7, 30, 1000, marks), "7 30 500 0 -1 0\n");
    // The composition marks lie before the opening instant of 1000, which does not matter because
    // only their difference counts: 450 - 200 = 250. The paced instant is 34833 - 1000 = 33833.
    marks[static_cast<size_t>(FrameMark::kComposeBegin)] = 200;
    marks[static_cast<size_t>(FrameMark::kComposeEnd)] = 450;
    marks[static_cast<size_t>(FrameMark::kPaced)] = 34833;
    marks[static_cast<size_t>(FrameMark::kPresentBegin)] = 900;
    marks[static_cast<size_t>(FrameMark::kPresentEnd)] = 100;  // a clock that went back counts 0
    EXPECT_EQ(FormatFrameLogLine(8, 30, 1000, marks), "8 30 500 250 33833 0\n");
}

TEST_F(FrameLogTest, AFailedWriteIsSaidOnceAndTheLogStops) {
    // On Linux /dev/full opens normally but each write to it fails with ENOSPC, so opening
    // succeeds and the first frame's line is what fails.
    ASSERT_EQ(OpenFrameLog("/dev/full"), 0);
    testing::internal::CaptureStderr();
    Frame(1, 16, true);
    Frame(2, 17, true);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(g_FrameLog.mActive);
    // Comparing the whole captured text also proves that frame 2 added no second message.
    EXPECT_EQ(said, "kavori: the frame log /dev/full cannot be written (" + std::string(std::strerror(ENOSPC)) +
                        "); it stops at frame 1\n");
}

TEST_F(FrameLogTest, ALogThatCannotBeCreatedIsNoLog) {
    // The result is an errno value, with 0 for success.
    EXPECT_EQ(OpenFrameLog(testing::TempDir() + "no such folder/frames.txt"), ENOENT);
    EXPECT_FALSE(g_FrameLog.mActive);
    Frame(1, 16, true);  // nothing to write, nothing said
}

}  // namespace
