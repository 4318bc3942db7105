#include "shell/run_loop.h"

#include <atomic>
#include <thread>

#include "core/frame_clock.h"
#include "core/frame_log.h"
#include "core/state.h"
#include "display/display_frame.h"
#include "display/screenshot.h"
#include "graphics/gpu/state.h"
#include "graphics/layer_frame.h"
#include "graphics/models/model_frame.h"
#include "menus/menu_bar.h"
#include "menus/popup_menu.h"
#include "movie/movie_frame.h"
#include "movie/movie_playback.h"
#include "movie/state.h"
#include "platform/gpu/gpu_context.h"
#include "platform/tray/tray_icon.h"
#include "platform/os/clock.h"
#include "platform/os/quit_signals.h"
#include "platform/video/video.h"
#include "script/script_pass.h"
#include "shell/input_state.h"
#include "shell/instance_guards.h"
#include "shell/pause_state.h"
#include "window/game_window_proc.h"
#include "window/main_window.h"

namespace {

// RequestQuit closes the main window at once; the close is carried out by the next pump, as
// a posted close message would be.
bool g_ClosePosted = false;
bool g_QuitSignalAnswered = false;
std::thread g_FrameThread;
// The frame thread has the main thread, which owns the windows, show the main window, and waits
// for it: shown from the frame thread (which holds the GL context) the window manager placed it
// in a corner, partly off the screen.
std::atomic<bool> g_MainWindowShowRequested{false};

void ShowMainWindowFromMainThread() {
    g_MainWindowShowRequested = true;
    while (g_MainWindowShowRequested && !g_QuitRequested) os::SleepMs(1);
}

// Every event goes to the game windows' procedure; the pause state follows the main window. A
// movie in front of the game picture draws it anew when the desktop uncovers or resizes it.
void HandleEvent(const video::Event& event) {
    GameWindowProc(event);
    if (event.mKind == video::EventKind::Exposed || event.mKind == video::EventKind::Resized) g_MovieRepaint = true;
    SetMainWindowActive(MainWindowCountsActive());
}

void FrameThreadBody() {
    gpu::AttachContext();
    while (!RunFrame()) {
    }
    gpu::DetachContext();
    RequestQuit();
    std::lock_guard lock(g_EngineLock);
    g_FrameThreadDone = 1;
}

// A quit signal is the desktop's request to end, answered without asking. While frames run
// on their own thread, that thread ends its frame and asks for the close itself (the window
// is not taken from under it); the request is kept up, so no later report clears it.
void AnswerQuitSignal() {
    if (os::QuitSignalNumber() == 0) return;
    g_QuitRequested = true;
    if (g_QuitSignalAnswered || g_ThreadedFrame) return;
    g_QuitSignalAnswered = true;
    RequestQuit();
}

}  // namespace

bool PumpMessages() {
    if (!g_Running) return false;
    AnswerQuitSignal();
    PollRaiseRequests();
    tray::PumpTray();
    if (g_MainWindowShowRequested) {
        ShowMainWindow();
        g_MainWindowShowRequested = false;
    }
    video::Event event;
    while (video::PollEvent(event)) HandleEvent(event);
    ServiceMovie();
    if (g_ClosePosted) {
        g_ClosePosted = false;
        DestroyMainWindow();
        g_Running = false;
    }
    return g_Running;
}

void RequestQuit() {
    g_QuitRequested = true;
    g_ClosePosted = true;
}

bool RunFrame() {
    ++g_FrameCallCount;
    if (g_FrameSuspended) return false;
    if (g_QuitRequested) return true;
    if (g_DesktopRedrawCount != 0) --g_DesktopRedrawCount;
    MarkFrame(FrameMark::kStart);

    UpdateInputForFrame();
    UpdatePauseState();

    if (RunScriptPasses()) return true;

    ApplyPendingLayerState();

    // A movie in front of the game picture takes the place of composition and presentation.
    const bool movie = MovieOccupiesScreen();
    bool render = !g_SkipRender && !movie;
    if (render) {
        MarkFrame(FrameMark::kComposeBegin);
        if (ComposeWindows() != 0) return true;
        MarkFrame(FrameMark::kComposeEnd);
    }

    if (!g_FirstFrameDone) {
        g_FirstFrameDone = true;
        if (MainWindowShownAtFirstFrame()) {
            if (g_ThreadedFrame) {
                ShowMainWindowFromMainThread();
            } else {
                ShowMainWindow();
            }
        }
    }

    AdvanceModels(os::ClockMs() - g_FrameBaseTime);
    g_SkipRenderNext = PaceFrame();
    MarkFrame(FrameMark::kPaced);
    if (ModelsChanged()) g_RedrawRequest = true;
    UpdateMenuStrip();

    if (render || movie) MarkFrame(FrameMark::kPresentBegin);
    if (render) {
        if (PresentWindows() != 0) return true;
        ClearDirtyAreas();
    }
    if (movie) PresentMovie();
    if (render || movie) MarkFrame(FrameMark::kPresentEnd);
    EndFrameLogLine(g_FrameCallCount, g_FrameRate);
    TakeDueScreenshots(g_FrameCallCount);
    ShowRequestedPopupMenu();

    g_SkipRender = g_SkipRenderNext;
    return g_QuitRequested;
}

bool RunLoop(int64_t frameLimit) {
    bool limitReached = false;
    PumpMessages();
    while (g_Running) {
        // The count is tested before the frame runs: with a limit of 3 and a count starting at 0,
        // three frames run and the fourth turn asks to quit. A negative limit never triggers.
        if (!g_QuitRequested && frameLimit >= 0 && g_FrameCallCount >= static_cast<uint64_t>(frameLimit)) {
            limitReached = true;
            RequestQuit();
        }
        if (g_QuitRequested) {
            os::SleepMs(1);
        } else {
            SampleInput();
            if (g_ThreadedFrame) {
                // The frame thread does the frames; this thread only keeps the window alive.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else if (RunFrame()) {
                RequestQuit();
            }
        }
        PumpMessages();
    }
    return limitReached;
}

bool StartFrameThread() {
    {
        std::lock_guard lock(g_EngineLock);
        g_FrameThreadDone = 0;
    }
    // The GL context goes with the frames: this thread lets go of it, the frame thread takes it.
    gpu::DetachContext();
    try {
        g_FrameThread = std::thread(FrameThreadBody);
    } catch (const std::system_error&) {
        gpu::AttachContext();
        std::lock_guard lock(g_EngineLock);
        g_FrameThreadDone = -1;
        return false;
    }
    return true;
}

void WaitForFrameThread() {
    for (;;) {
        {
            std::lock_guard lock(g_EngineLock);
            if (g_FrameThreadDone != 0) break;
        }
        os::SleepMs(1);
    }
    if (g_FrameThread.joinable()) g_FrameThread.join();
}
