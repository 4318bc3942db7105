#include "shell/pause_state.h"

#include "core/pause.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "shell/run_loop.h"

namespace {

bool g_MainWindowActive = true;
uint32_t g_PauseStartTime = 0;
PauseEndedHook g_PauseEnded = nullptr;

PausedWait PausedRound() {
    UpdatePauseState();
    PumpMessages();
    if (!g_Running || g_QuitRequested) return PausedWait::Yield;
    return g_EnginePaused ? PausedWait::StillPaused : PausedWait::Resumed;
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
        uint32_t paused = os::ClockMs() - g_PauseStartTime;
        g_EnginePaused = false;
        if (g_PauseEnded != nullptr) g_PauseEnded(paused);
    }
}

void InstallPausedWait() { SetPausedWaitRound(PausedRound); }

void SetPauseEndedHook(PauseEndedHook hook) { g_PauseEnded = hook; }
