/*
 * Gives each window test a freshly reset engine on a headless desktop and drives GameWindowProc by
 * hand. SetUp starts the desktop but opens no window, so a test can change settings or the desktop
 * before it calls CreateMain. No event loop runs: what the desktop queues waits until Pump or Send
 * takes it out.
 */
#include "window_fixture.h"

#include <algorithm>

#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"
#include "platform/video/state.h"
#include "window/display_fit.h"
#include "window/game_window_proc.h"
#include "window/input/state.h"
#include "window/main_window.h"
#include "window/state.h"

void WindowFixture::SetUp() {
    ResetShellState();
    ResetConfigState();
    ResetWindowState();
    ResetInputState();
    ResetErrorReportState();
    ui::ResetUiState();
    ui::SetHeadless(true);
    video::ResetVideoState();
    g_InstanceName = "test:game";
    StartDesktop(1920, 1080);
}

void WindowFixture::TearDown() {
    video::ResetVideoState();
    ui::ResetUiState();
    ResetWindowState();
    ResetInputState();
}

void WindowFixture::StartDesktop(int width, int height, const video::HeadlessMonitor& monitor) {
    video::ResetVideoState();
    // The monitor is set up before Init, and the reset lets a test replace the desktop that SetUp
    // has started.
    video::ConfigureHeadlessMonitor(monitor);
    ASSERT_TRUE(video::Init({true, width, height}));
}

void WindowFixture::CreateMain(int gameWidth, int gameHeight) {
    video::DesktopInfo desktop = video::GetDesktop();
    int displayWidth = gameWidth, displayHeight = gameHeight;
    // One side too large is enough: a 2560 x 1600 game on 1920 x 1080 opens at 960 x 540.
    if (gameWidth > desktop.mWidth || gameHeight > desktop.mHeight) {
        displayWidth = desktop.mWidth / 2;
        displayHeight = desktop.mHeight / 2;
    }
    g_GameWidth = gameWidth;
    g_GameHeight = gameHeight;
    ASSERT_TRUE(CreateMainWindow("test", gameWidth, gameHeight, displayWidth, displayHeight, true));
    ShowMainWindow();
}

void WindowFixture::Pump() {
    video::Event event;
    while (video::PollEvent(event)) GameWindowProc(event);
}

void WindowFixture::Send(video::EventKind kind, int code, int x, int y, uint32_t modifiers, const std::string& text) {
    // Older events go first; this one then skips the queue, and the last Pump delivers what it
    // caused.
    Pump();
    video::Event event;
    event.mKind = kind;
    event.mWindow = MainWindowId();
    event.mCode = code;
    event.mX = x;
    event.mY = y;
    event.mModifiers = modifiers;
    event.mText = text;
    GameWindowProc(event);
    Pump();
}

void WindowFixture::ClientIs(int width, int height) {
    EXPECT_EQ(g_ClientWidth, width);
    EXPECT_EQ(g_ClientHeight, height);
    int w = 0, h = 0;
    video::GetClientSize(MainWindowId(), w, h);
    EXPECT_EQ(w, width) << "the desktop window";
    EXPECT_EQ(h, height) << "the desktop window";
}
