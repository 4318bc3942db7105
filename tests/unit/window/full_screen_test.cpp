// Full screen with and without a display-mode change, and back to the window.

#include <gtest/gtest.h>

#include "config/state.h"
#include "core/error_report.h"
#include "window/display_fit.h"
#include "window/full_screen.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window_fixture.h"

namespace {

using Mode = video::DisplayMode;

TEST(FullScreenSize, SmallestModeOfTheMonitorShapeThatHoldsTheGame) {
    const std::vector<Mode> modes = {
        {1920, 1080, 32, 60}, {1600, 900, 32, 60}, {1366, 768, 32, 60}, {1280, 720, 32, 60}, {1280, 720, 16, 60},
        {1024, 768, 32, 60},  {1024, 576, 32, 60}, {800, 600, 32, 60},  {854, 480, 32, 60},
    };
    // 1366 x 768 is not exactly 16:9 (1778 against 1777), 1024 x 576 is too low, 800 x 600
    // has another shape.
    Mode chosen = ChooseFullScreenSize(modes, 1920, 1080, 800, 600, 32, true);
    // 1920 x 1080, 1600 x 900 and 1280 x 720 have the monitor's shape at 32 bits and hold 800 x
    // 600; the smallest of them wins.
    EXPECT_EQ(chosen.mWidth, 1280);
    EXPECT_EQ(chosen.mHeight, 720);
    // Without the setting, or when no mode holds the game, the monitor's own size.
    EXPECT_EQ(ChooseFullScreenSize(modes, 1920, 1080, 800, 600, 32, false).mWidth, 1920);
    EXPECT_EQ(ChooseFullScreenSize(modes, 1920, 1080, 2000, 1200, 32, true).mWidth, 1920);
    // 1280 x 720 would hold this game, but the list has no mode of 24 bits, so the monitor's size
    // is the answer.
    EXPECT_EQ(ChooseFullScreenSize(modes, 1920, 1080, 1280, 720, 24, true).mWidth, 1920);
}

class FullScreenTest : public WindowFixture {};

TEST_F(FullScreenTest, ModeChangeFitsTheGameAndLeavingRestoresTheWindow) {
    g_ChangeResolution = true;
    g_FitMode = 1;
    CreateMain(800, 600);
    EXPECT_EQ(SetFullScreen(true), 1);
    EXPECT_TRUE(g_FullScreen);
    EXPECT_EQ(g_FullScreenKind, video::FullScreenKind::ModeChange);
    // The headless monitor's usual modes hold 1280 x 720 as the smallest 16:9 one.
    EXPECT_EQ(g_FullScreenWidth, 1280);
    EXPECT_EQ(g_FullScreenHeight, 720);
    // Fitted inside 1280 x 720, the height is the limit: 800 * 720 / 600 = 960.
    EXPECT_EQ(g_DisplayWidth, 960);
    EXPECT_EQ(g_DisplayHeight, 720);
    EXPECT_EQ(g_FitKind, 2);
    EXPECT_EQ(video::GetDesktop().mWidth, 1280) << "the monitor shows the chosen mode";
    // 720 rows of 960 four-byte pixels, plus one more row and four bytes: 2768644 in all.
    EXPECT_EQ(g_ScreenBuffer.size(), static_cast<size_t>(960 * 4 + 960 * 4 * 720 + 4));
    EXPECT_EQ(SetFullScreen(true), 0) << "already in full screen";
    // The desktop's size events wait in the queue until they are pumped; without this the next
    // check would not cover their handling.
    Pump();
    EXPECT_EQ(g_ClientWidth, 1280) << "the desktop's size report does not undo the fit";

    EXPECT_EQ(SetFullScreen(false), 1);
    Pump();
    EXPECT_FALSE(g_FullScreen);
    ClientIs(800, 600);
    EXPECT_EQ(g_DisplayWidth, 800);
    // Leaving must also give the monitor its earlier mode back, not just resize the window.
    EXPECT_EQ(video::GetDesktop().mWidth, 1920);
}

TEST_F(FullScreenTest, WithoutTheSettingTheGameCoversTheDesktop) {
    g_ChangeResolution = false;
    g_FitMode = 1;
    CreateMain(800, 600);
    ASSERT_EQ(SetFullScreen(true), 1);
    EXPECT_EQ(g_FullScreenKind, video::FullScreenKind::Desktop);
    EXPECT_EQ(g_FullScreenWidth, 1920);
    // The full height of 1080 gives 800 * 1080 / 600 = 1440.
    EXPECT_EQ(g_DisplayWidth, 1440);
    EXPECT_EQ(g_DisplayHeight, 1080);
    int32_t x = 0, y = 0;
    DisplayOffset(x, y);
    // The 480 columns left beside the picture are split evenly: (1920 - 1440) / 2 = 240.
    EXPECT_EQ(x, 240) << "the picture is centred";
    EXPECT_EQ(y, 0);
}

// The desktop is started anew before CreateMain, because StartDesktop resets the video state that
// a window would belong to.
TEST_F(FullScreenTest, NoMatchingModeShowsTheBoxAndStaysWindowed) {
    // The monitor offers its size only at 16 bits, the desktop runs at 32.
    StartDesktop(1920, 1080, video::HeadlessMonitor{{{1920, 1080, 16, 60}, {1280, 720, 16, 60}}, 1.0f});
    g_ChangeResolution = true;
    CreateMain(800, 600);
    // The headless message box writes its text to stderr, so the capture has to begin before the
    // call that shows it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SetFullScreen(true), 0);
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("PC環境が 1920 x 1080 解像度でのフルスクリーンに対応していません。"), std::string::npos) << shown;
    EXPECT_FALSE(g_FullScreen);
    ClientIs(800, 600);
    EXPECT_EQ(g_DisplayWidth, 800);
    // The refusal is told by the box alone and leaves no entry among the reported errors.
    EXPECT_TRUE(ReportedErrors().empty());
}

}  // namespace
