/*
 * Checks the switch between the real clock and a virtual one that moves only by explicit advances;
 * the choice is global to the process, so every test must leave the real clock in use.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

struct VirtualClockTest : ::testing::Test {
    void TearDown() override { os::UseRealClock(); }
};

TEST_F(VirtualClockTest, MovesOnlyWhenAdvancedAndWrapsAt32Bits) {
    // The start is 16 ms before the 32-bit limit, so adding 32 wraps to 16.
    os::UseVirtualClock(0xFFFFFFF0u);
    EXPECT_TRUE(os::VirtualClockInUse());
    EXPECT_EQ(os::ClockMs(), 0xFFFFFFF0u);
    os::AdvanceVirtualClock(0x20);
    EXPECT_EQ(os::ClockMs(), 0x10u);
}

TEST_F(VirtualClockTest, SleepReturnsAtOnceAndLeavesTheClockAlone) {
    os::UseVirtualClock(500);
    auto before = std::chrono::steady_clock::now();
    os::SleepMs(600000);
    // The sleep asks for ten minutes, so one minute leaves ample room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(60));
    EXPECT_EQ(os::ClockMs(), 500u);
}

TEST_F(VirtualClockTest, RealClockIgnoresAdvanceAndSleepsReally) {
    os::UseRealClock();
    uint32_t start = os::ClockMs();
    os::AdvanceVirtualClock(1000000);
    os::SleepMs(20);
    uint32_t elapsed = os::ClockMs() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 1000000u);
}

}  // namespace
