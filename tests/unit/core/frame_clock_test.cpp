/*
 * Checks how PaceFrame spaces frames, on a virtual clock that moves only when told to or when a
 * frame waits. Each test sets a rate, advances the clock by the time the frame's work took, then
 * looks at the return value, the clock or the base time. The rate, the base time and the clock are
 * global, so a second scenario inside one test has to begin with SetUp().
 */
#include "core/frame_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/state.h"
#include "platform/os/clock.h"

namespace {

class FrameClockTest : public testing::Test {
protected:
    void SetUp() override {
        ResetShellState();
        os::UseVirtualClock(0);
    }

    // The period each frame waited, as the virtual clock moved on.
    std::vector<uint32_t> Periods(int32_t rate, int frames) {
        g_FrameRate = rate;
        std::vector<uint32_t> periods;
        for (int i = 0; i < frames; ++i) {
            uint32_t before = os::ClockMs();
            EXPECT_FALSE(PaceFrame());
            periods.push_back(os::ClockMs() - before);
        }
        return periods;
    }
};

TEST_F(FrameClockTest, PeriodsFromStartUpKeepTheExactAverage) {
    // The running totals are 16, 33, 49, 66, 83, 99, 116 and 133 ms. The fraction of 1000/60 is
    // carried along, so eight frames end at 133 and not at 8 * 16 = 128.
    EXPECT_EQ(Periods(60, 8), (std::vector<uint32_t>{16, 17, 16, 17, 17, 16, 17, 17}));
    SetUp();
    EXPECT_EQ(Periods(30, 7), (std::vector<uint32_t>{33, 33, 33, 34, 33, 33, 34}));
    SetUp();
    EXPECT_EQ(Periods(50, 5), (std::vector<uint32_t>{20, 20, 20, 20, 20}));
}

TEST_F(FrameClockTest, SkipsOnlyAtThreePeriodsLateAndWhenAllowed) {
    g_FrameRate = 50;  // a period of 20 ms
    struct Case {
        uint32_t work;  // time the frame took beyond its period
        bool skipEnabled;
        bool skip;
    };
    // With a period of 20 ms, 60 ms late is exactly three periods and the first lateness that
    // skips. From 250 ms on, the delay counts as a stall and nothing is skipped.
    const Case cases[] = {
        {59, true, false}, {60, true, true}, {60, false, false}, {249, true, true}, {250, true, false},
    };
    for (const auto& c : cases) {
        SetUp();
        g_FrameRate = 50;
        g_FrameSkipEnabled = c.skipEnabled;
        os::AdvanceVirtualClock(20 + c.work);
        EXPECT_EQ(PaceFrame(), c.skip) << "late by " << c.work;
    }
}

TEST_F(FrameClockTest, ALongStallNeitherSkipsNorCatchesUp) {
    g_FrameRate = 50;
    os::AdvanceVirtualClock(20 + 400);
    uint32_t now = os::ClockMs();
    EXPECT_FALSE(PaceFrame());
    // The base moves to the present, so the next frame waits a whole period again.
    EXPECT_EQ(g_FrameBaseTime, now);
    uint32_t before = os::ClockMs();
    EXPECT_FALSE(PaceFrame());
    EXPECT_EQ(os::ClockMs() - before, 20u);
}

TEST_F(FrameClockTest, ALateFrameMovesTheBasePastThePresent) {
    g_FrameRate = 50;
    os::AdvanceVirtualClock(20 + 30);
    uint32_t now = os::ClockMs();
    EXPECT_FALSE(PaceFrame());
    // The frame was due at 20 and came at 50, so it is 30 late and the base lands at 50 + 30 = 80.
    EXPECT_EQ(g_FrameBaseTime, now + 30);
    EXPECT_EQ(g_FrameTime, now + 30);
}

TEST_F(FrameClockTest, ResetFrameClockMeasuresFromTheEndOfALoad) {
    g_FrameRate = 50;
    os::AdvanceVirtualClock(500);
    // Without this call the next frame would count as 480 ms late.
    ResetFrameClock();
    uint32_t before = os::ClockMs();
    EXPECT_FALSE(PaceFrame());
    EXPECT_EQ(os::ClockMs() - before, 20u);
}

}  // namespace
