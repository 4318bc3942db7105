// INPUT_SET, SYSTEM_SET with the pausable timers, SCRIPT_INFO, END_PROGRAM and FRAME_RATE.

#include <gtest/gtest.h>

#include "commands/state.h"
#include "config/state.h"
#include "core/pause.h"
#include "core/state.h"
#include "game_fixture.h"
#include "script/engine_hooks.h"
#include "script/state.h"

namespace {

constexpr uint32_t R = 1000;  // "var int r[8]"
constexpr uint32_t S = 1001;  // "var str s"

class SettingsTest : public GameFixture {
protected:
    // Unlike the save tests' helper, this one adds no END_PROGRAM, so a body brings its own.
    std::vector<int32_t> Game(const std::string& body) { return RunBody("var int r[8]\nvar str s", body); }
};

// Outside the test so that the hook, a lambda without captures, can reach them.
int g_ShowCalls = 0, g_HideCalls = 0;

TEST_F(SettingsTest, MouseSwitchShowsAndHidesTheCursorOncePerChange) {
    ASSERT_TRUE(LoadBody("", "INPUT_SET MOUSE=0\nINPUT_SET MOUSE=0, KEYBOARD=0\nINPUT_SET MOUSE=1, JOYSTICK=0\nEND_PROGRAM"));
    g_ShowCalls = g_HideCalls = 0;
    EngineHooks hooks;
    hooks.mShowCursor = [](bool shown) { ++(shown ? g_ShowCalls : g_HideCalls); };
    SetEngineHooks(hooks);
    Run();
    // MOUSE goes 0, 0, 1: the repeated 0 changes nothing, which leaves one hide and one show.
    EXPECT_EQ(g_HideCalls, 1);
    EXPECT_EQ(g_ShowCalls, 1);
    EXPECT_EQ(g_EngineSwitchValues.mMouseInput, 1);
    // Switched off by the second command and not named in the third, so a switch left out keeps
    // its value.
    EXPECT_EQ(g_EngineSwitchValues.mKeyboardInput, 0);
    EXPECT_EQ(g_EngineSwitchValues.mJoystickInput, 0);
}

TEST_F(SettingsTest, TimersPauseAndTheScreenSizeNeedsBothSides) {
    ASSERT_EQ(Game(R"(
SYSTEM_SET WIDTH=640, HEIGHT=0
LET r[0] = CLOCK[2] - CLOCK[1]
SYSTEM_SET TIMER2=0
WAIT TIME=500
LET r[1] = CLOCK[0] - CLOCK[1]
SYSTEM_SET TIMER2=1, TIMER3=7
LET r[2] = CLOCK[1] - CLOCK[2]
LET r[3] = CLOCK[3] - CLOCK[1]
SYSTEM_SET WIDTH=800, HEIGHT=600, NO_SCREENSAVER=1, RUN_INACTIVE=0
END_PROGRAM)"),
              std::vector<int32_t>{});
    // Timers 1 and 2 start level, so the later gap comes from the pause alone.
    EXPECT_EQ(Int(R, 0), 0);
    EXPECT_EQ(Int(R, 1), 0);  // timer 1 runs on with the clock
    // Timer 2 stood still during the 500 ms wait and resumes from where it stopped, so it stays
    // behind timer 1. The upper bound allows 15 ms beyond the wait.
    EXPECT_GE(Int(R, 2), 500);
    EXPECT_LT(Int(R, 2), 516);
    // TIMER3=7 leaves timer 3 running in step with timer 1.
    EXPECT_EQ(Int(R, 3), 0);
    EXPECT_EQ(g_GameWidth, 800);
    EXPECT_EQ(g_GameHeight, 600);
    EXPECT_EQ(g_EngineSwitchValues.mPreventScreenSaver, 1);
    EXPECT_FALSE(g_KeepRunningWhileInactive);
}

TEST_F(SettingsTest, ScriptInfo) {
    ASSERT_TRUE(Load({{"main.kss", "include \"system.kss\"\nvar int r[8]\nvar str s\nvar str u\n*SYSTEM_START\n"
                                   "SCRIPT_INFO TARGET=r[0], COUNT=1\n"
                                   "SCRIPT_INFO TARGET=r[1], VALUE=1, ORDINAL=2\n"
                                   "SCRIPT_INFO TARGET=r[2], VALUE=1, ORDINAL=0\n"
                                   "SCRIPT_INFO TARGET=s, NAME=1, ORDINAL=2\n"
                                   "SCRIPT_INFO TARGET=u, NAME=1, ORDINAL=3\n"
                                   "SCRIPT_INFO TARGET=r[3], MODEL=1\n"
                                   "END_PROGRAM\n"},
                      {"second.kss", "script VALUE=42\n*X\nEND_PROGRAM\n"}}));
    Run();
    EXPECT_EQ(Reports(), std::vector<int32_t>{});
    // Both loaded scripts count. Ordinals start at 1, so 2 is second.kss with its VALUE of 42,
    // while 0 and 3 lie outside and give 0 and an empty text without a report.
    EXPECT_EQ(Int(R, 0), 2);
    EXPECT_EQ(Int(R, 1), 42);
    EXPECT_EQ(Int(R, 2), 0);
    EXPECT_EQ(Text(S), "second.kss");
    EXPECT_EQ(Text(1002), "");
    EXPECT_EQ(Int(R, 3), 0);
}

TEST_F(SettingsTest, EndProgramAndFrameRate) {
    EXPECT_EQ(Game("FRAME_RATE RATE=30, SKIP=1\nEND_PROGRAM RESTART=1\nLET r[0] = 1"), std::vector<int32_t>{});
    EXPECT_EQ(g_FrameRate, 30);
    EXPECT_TRUE(g_FrameSkipEnabled);
    // RESTART=1 sets the quit and the restart request together.
    EXPECT_TRUE(g_QuitRequested);
    EXPECT_TRUE(g_RestartRequested);
    // The LET after END_PROGRAM must not run.
    EXPECT_EQ(Int(R, 0), 0);
    // A rate of 0 is refused with a report.
    EXPECT_EQ(Game("FRAME_RATE RATE=0"), std::vector<int32_t>{101010});
}

}  // namespace
