#pragma once
// A clean engine with the headless desktop (1920 x 1080 unless a test configures another)
// and an 800 x 600 main window, for the window and input tests.

#include <gtest/gtest.h>

#include <string>

#include "platform/video/headless/headless_video.h"
#include "platform/video/video.h"

class WindowFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the headless desktop of that size with the monitor's modes and scale.
    void StartDesktop(int width, int height, const video::HeadlessMonitor& monitor = {});
    // Creates the main window for a game of that size, displayed as the start-up chooses.
    void CreateMain(int gameWidth = 800, int gameHeight = 600);
    // Hands every waiting desktop event to the window procedure.
    void Pump();
    // Sends one event of the main window through the window procedure (and what it caused).
    void Send(video::EventKind kind, int code = 0, int x = 0, int y = 0, uint32_t modifiers = 0,
              const std::string& text = {});
    void ClientIs(int width, int height);
};
