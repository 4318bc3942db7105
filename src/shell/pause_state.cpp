/*
 * Starts and ends the engine's pause as the main window loses and regains activity. The event
 * handler and the frame's input update report the activity, and UpdatePauseState turns it into
 * g_EnginePaused and the paused time.
 */
#include "shell/pause_state.h"

#include <cinttypes>
#include <cstdio>

#include "core/error_report.h"
#include "core/pause.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "shell/run_loop.h"
#include "window/input/input_journal.h"

namespace {

bool g_MainWindowActive = true;
uint32_t g_PauseStartTime = 0;
PauseEndedHook g_PauseEnded = nullptr;

PausedWait PausedRound() {
    PumpMessages();
    UpdatePauseState();
    // Quitting is tested before the pause, so a quit during a pause yields instead of waiting on.
    if (!g_Running || g_QuitRequested) return PausedWait::Yield;
    if (!g_EnginePaused) return PausedWait::Resumed;
    // A replay that cannot end the pause would wait for ever, beyond any frame limit.
    if (!ReplayCanEndPause()) {
        std::fprintf(stderr, "kavori: the replayed journal leaves the game paused in frame %" PRIu64
                             ": no later event of that frame makes the window active again\n", g_FrameCallCount);
        QuitAfterFailure();
        return PausedWait::Yield;
    }
    return PausedWait::StillPaused;
}

}  // namespace

void SetMainWindowActive(bool active) { g_MainWindowActive = active; }
bool MainWindowActive() { return g_MainWindowActive; }

void UpdatePauseState() {
    bool shouldPause = !g_KeepRunningWhileInactive && !g_MainWindowActive;
    if (shouldPause && !g_EnginePaused) {
        g_PauseStartTime = os::ClockMs();
        g_EnginePaused = true;
    } else if (!shouldPause && g_EnginePaused) {
        // Unsigned subtraction stays right when the clock wraps: a start at 0xFFFFFF00 and an end
        // at 0x100 give 512 ms.
        uint32_t paused = os::ClockMs() - g_PauseStartTime;
        g_EnginePaused = false;
        if (g_PauseEnded != nullptr) g_PauseEnded(paused);
    }
}

void InstallPausedWait() { SetPausedWaitRound(PausedRound); }

void SetPauseEndedHook(PauseEndedHook hook) { g_PauseEnded = hook; }
