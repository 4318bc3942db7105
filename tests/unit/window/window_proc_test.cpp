// The window procedure on the headless desktop: sizes, maximise and restore, close modes, the
// keys that stand for the system menu, dropped files.

#include <gtest/gtest.h>

#include "config/state.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "platform/video/state.h"
#include "window/game_window.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window/system_commands.h"
#include "window_fixture.h"

namespace {

using K = video::EventKind;

class WindowProcTest : public WindowFixture {
protected:
    void SetUp() override {
        // The base resets come first, as they could undo settings made before them.
        WindowFixture::SetUp();
        g_ResizableWindow = true;
        g_FitMode = 1;
    }
};

TEST_F(WindowProcTest, ResizingKeepsTheGameShape) {
    CreateMain(800, 600);
    ClientIs(800, 600);
    // The user drags the right edge to 1000 pixels: the height follows.
    video::SetClientSize(MainWindowId(), 1000, 600);
    Pump();
    ClientIs(1000, 750);
    EXPECT_EQ(g_DisplayWidth, 1000);
    EXPECT_EQ(g_DisplayHeight, 750);
    // A row is 1000 * 4 = 4000 bytes; the buffer holds one row more than the 750 shown, and 4
    // bytes besides: 3,004,004 in all.
    EXPECT_EQ(g_ScreenBuffer.size(), static_cast<size_t>(1000 * 4 + 1000 * 4 * 750 + 4));
    // The bottom edge to 900: the width follows.
    video::SetClientSize(MainWindowId(), 1000, 900);
    Pump();
    // Only the height changed, from 750 to 900, so it leads: 900 * 800 / 600 = 1200.
    ClientIs(1200, 900);
    // Never larger than the desktop.
    video::SetClientSize(MainWindowId(), 3000, 900);
    Pump();
    // A width of 3000 would need a height of 2250; the desktop's 1080 limits it, and 1080 * 4 / 3
    // gives 1440.
    ClientIs(1440, 1080);
}

TEST_F(WindowProcTest, MaximisingShowsTheGameAtFullHeightAndRestoringGoesBack) {
    CreateMain(800, 600);
    video::MaximizeWindow(MainWindowId());
    Pump();
    EXPECT_TRUE(g_Maximized);
    EXPECT_EQ(g_MaximizeRequest, 1);
    EXPECT_EQ(g_ClientWidth, 1920);
    // The client covers the desktop's width, but the picture keeps 4:3 and is bounded by the
    // height: 1080 * 800 / 600 = 1440.
    EXPECT_EQ(g_DisplayWidth, 1440);
    EXPECT_EQ(g_DisplayHeight, 1080);
    EXPECT_EQ(g_FitKind, 2);
    video::RestoreWindow(MainWindowId());
    Pump();
    EXPECT_FALSE(g_Maximized);
    ClientIs(800, 600);
    EXPECT_EQ(g_DisplayWidth, 800);
}

TEST_F(WindowProcTest, RequestsThatScriptsMayRefuse) {
    CreateMain(800, 600);
    g_WindowRecords[0].mMaximizeAllowed = 0;
    g_WindowRecords[0].mMinimizeAllowed = 0;
    video::MaximizeWindow(MainWindowId());
    Pump();
    // The request is recorded although the window record refuses it; the refusal shows in the
    // engine's flag and in the desktop window, which is back at its old size.
    EXPECT_EQ(g_MaximizeRequest, 1);
    EXPECT_FALSE(g_Maximized);
    EXPECT_FALSE(video::GetWindowState(MainWindowId()).mMaximized);
    ClientIs(800, 600);
    video::MinimizeWindow(MainWindowId());
    Pump();
    EXPECT_EQ(g_MinimizeRequest, 1);
    EXPECT_FALSE(video::GetWindowState(MainWindowId()).mMinimized);
}

TEST_F(WindowProcTest, CaptionDoubleClickReportStandsInForTheDesktopsMaximise) {
    g_CaptionDoubleClickReport = true;
    CreateMain(800, 600);
    video::MaximizeWindow(MainWindowId());
    Pump();
    EXPECT_EQ(g_CaptionDoubleClickRequest, 1);
    EXPECT_EQ(g_MaximizeRequest, 0);
    EXPECT_FALSE(g_Maximized);
    ClientIs(800, 600);
    // The game's own maximise still maximises.
    ToggleMaximize(g_WindowRecords[0]);
    // The report flag is still on, so a maximise by ToggleMaximize must be told apart from the
    // desktop's own, which becomes a request instead.
    Pump();
    EXPECT_TRUE(g_Maximized);
    ToggleMaximize(g_WindowRecords[0]);
    Pump();
    EXPECT_FALSE(g_Maximized);
}

TEST_F(WindowProcTest, CloseModes) {
    struct Case {
        uint8_t mMode;
        const char* mAnswer;
        bool mQuit, mWindowGone, mReported;
    };
    // Mode 0 only reports the wish in g_CloseRequest, mode 1 asks and quits on はい (yes) but not on
    // いいえ (no), and mode 2 quits without asking.
    const Case cases[] = {
        {0, nullptr, false, false, true},
        {1, "いいえ", false, false, false},
        {1, "はい", true, true, false},
        {2, nullptr, true, true, false},
    };
    for (const Case& c : cases) {
        // A case that quits leaves no main window and changed flags behind, so each case starts
        // over.
        SetUp();
        CreateMain(800, 600);
        g_WindowRecords[0].mCloseMode = c.mMode;
        // The headless box is answered while Send runs, so its answer has to be queued before.
        if (c.mAnswer != nullptr) ui::QueueAnswer(c.mAnswer);
        testing::internal::CaptureStderr();
        Send(K::CloseRequest);
        std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(g_QuitRequested, c.mQuit) << "mode " << int(c.mMode);
        EXPECT_EQ(!MainWindowExists(), c.mWindowGone) << "mode " << int(c.mMode);
        EXPECT_EQ(g_Running, !c.mWindowGone) << "mode " << int(c.mMode);
        EXPECT_EQ(g_CloseRequest != 0, c.mReported) << "mode " << int(c.mMode);
        EXPECT_FALSE(g_FrameSuspended) << "frames go on after the box";
        EXPECT_EQ(shown.find("終了します。よろしいですか？") != std::string::npos, c.mAnswer != nullptr) << shown;
    }
}

TEST_F(WindowProcTest, SubWindowClosedByItsOwnModeLeavesTheGameRunning) {
    CreateMain(800, 600);
    WindowRecord& sub = g_WindowRecords[1];
    sub.mWidth = sub.mHeight = 128;
    sub.mCloseMode = 3;
    ASSERT_TRUE(CreateGameWindow(sub, "test:game_sub_1", "sub", 128, 128));
    // Send addresses the main window, so the close event for the sub-window is built and queued
    // here.
    video::Event close;
    close.mKind = K::CloseRequest;
    close.mWindow = sub.mHwnd;
    video::PushEvent(close);
    Pump();
    // A negative handle marks a record whose window is gone.
    EXPECT_LT(sub.mHwnd, 0);
    EXPECT_TRUE(g_Running);
    EXPECT_FALSE(g_QuitRequested);
}

TEST_F(WindowProcTest, KeysThatStandForTheSystemMenu) {
    CreateMain(800, 600);
    Send(K::KeyDown, '0', 0, 0, video::kModCtrl | video::kModAlt);
    EXPECT_EQ(g_MenuCommand, 30001);
    // With mode 0 the close asked for by the key ends up in g_CloseRequest, without a box or a
    // quit.
    g_WindowRecords[0].mCloseMode = 0;
    Send(K::KeyDown, 115, 0, 0, video::kModAlt);  // Alt+F4
    EXPECT_EQ(g_CloseRequest, 1);
}

TEST_F(WindowProcTest, DroppedFilesInTheEnginePathForm) {
    CreateMain(800, 600);
    std::string longPath = "/" + std::string(600, 'a');
    Send(K::DropBegin);
    // Code 1 marks a folder, which gets a closing backslash; the name goes from UTF-8 to
    // Shift-JIS, so its six bytes here become 89 E6 91 9C.
    Send(K::DropFile, 1, 0, 0, 0, "/home/user/\xE7\x94\xBB\xE5\x83\x8F");  // 画像, a folder
    Send(K::DropFile, 0, 0, 0, 0, "/home/user/a.png");
    // At 601 bytes this path is left out of the list, and the count stays at 2.
    Send(K::DropFile, 0, 0, 0, 0, longPath);
    Send(K::DropComplete);
    ASSERT_EQ(g_DroppedFiles.size(), 2u);
    EXPECT_EQ(g_DroppedFiles[0], "\\home\\user\\\x89\xe6\x91\x9c\\");
    EXPECT_EQ(g_DroppedFiles[1], "\\home\\user\\a.png");
    EXPECT_EQ(g_DroppedFileCount, 2u);
    // The next drop replaces the list, also without a begin of its own.
    Send(K::DropFile, 0, 0, 0, 0, "/b.png");
    ASSERT_EQ(g_DroppedFiles.size(), 1u);
    EXPECT_EQ(g_DroppedFiles[0], "\\b.png");
}

TEST_F(WindowProcTest, StartSizes) {
    // A game larger than the desktop starts at half the desktop.
    CreateMain(2560, 1600);
    ClientIs(960, 540);
    EXPECT_EQ(g_WindowRecords[0].mWidth, 2560);
    // On a desktop scaled by 2 a game that fits is shown twice as large.
    SetUp();
    StartDesktop(1920, 1080, video::HeadlessMonitor{{}, 2.0f});
    CreateMain(640, 480);
    ClientIs(1280, 960);
    SetUp();
    StartDesktop(1920, 1080, video::HeadlessMonitor{{}, 2.0f});
    CreateMain(800, 600);
    // Doubled it would be 1600 x 1200, higher than the desktop's 1080, so it stays unscaled.
    ClientIs(800, 600);
    EXPECT_TRUE(g_WindowRecords[0].mActive) << "the headless main window counts as active";
}

// With a panel across the top, the main window and a frameless sub-window are centred on what
// is left of the desktop; a framed sub-window opens at the desktop's corner, 0,0.
TEST_F(WindowProcTest, WindowsOpenWhereTheirKindAsks) {
    StartDesktop(1920, 1080, video::HeadlessMonitor{{}, 1.0f, {0, 40, 1920, 1040}});
    CreateMain(800, 600);
    int x = -1, y = -1;
    video::GetWindowPosition(MainWindowId(), x, y);
    // The free area is 1920 x 1040 from y = 40: x is (1920 - 800) / 2 = 560 and y is 40 + (1040 -
    // 600) / 2 = 260.
    EXPECT_EQ(x, 560);
    EXPECT_EQ(y, 260);
    g_FramedWindow = true;
    ASSERT_TRUE(CreateGameWindow(g_WindowRecords[1], "test:game_sub_1", "sub", 128, 128));
    video::GetWindowPosition(g_WindowRecords[1].mHwnd, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    g_FramedWindow = false;
    ASSERT_TRUE(CreateGameWindow(g_WindowRecords[2], "test:game_sub_2", "sub", 128, 128));
    video::GetWindowPosition(g_WindowRecords[2].mHwnd, x, y);
    // Centred in the same area: (1920 - 128) / 2 = 896 and 40 + (1040 - 128) / 2 = 496.
    EXPECT_EQ(x, 896);
    EXPECT_EQ(y, 496);
}

}  // namespace
