/*
 * Keeps the id of the one main window and passes show, raise and destroy requests on to the video
 * layer. A negative id means there is no window, and those requests then do nothing. The
 * first-frame flag is merely stored here for callers to ask about.
 */
#include "shell/main_window.h"

#include "shell/core/state.h"

namespace {
video::WindowId g_MainWindow = -1;
bool g_ShowAtFirstFrame = true;
}  // namespace

bool CreateMainWindow(std::string_view titleSjis, int width, int height, bool showAtFirstFrame) {
    g_ShowAtFirstFrame = showAtFirstFrame;
    video::WindowDesc desc;
    // A window with an empty title shows a single blank, as the game's own would.
    desc.mTitle = titleSjis.empty() ? std::string(" ") : std::string(titleSjis);
    desc.mClassName = g_InstanceName;
    desc.mWidth = width;
    desc.mHeight = height;
    g_MainWindow = video::CreateWindow(desc);
    return g_MainWindow >= 0;
}

void ShowMainWindow() {
    if (g_MainWindow >= 0) video::ShowWindow(g_MainWindow, true);
}

void DestroyMainWindow() {
    if (g_MainWindow >= 0) video::DestroyWindow(g_MainWindow);
    // Forgetting the id makes a repeated call do nothing and MainWindowExists answer false.
    g_MainWindow = -1;
}

bool MainWindowShownAtFirstFrame() { return g_ShowAtFirstFrame; }

bool MainWindowExists() { return g_MainWindow >= 0; }
video::WindowId MainWindowId() { return g_MainWindow; }

void RaiseMainWindow() {
    if (g_MainWindow >= 0) video::RaiseWindow(g_MainWindow);
}
