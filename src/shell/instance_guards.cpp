/*
 * Holds up to two guards for the process, a start guard and a game guard, and lets one go by
 * resetting its pointer. The game guard is first taken under the executable's name and may then be
 * exchanged for one under the folder's name. BuildPaths must have filled both names before that.
 */
#include "shell/instance_guards.h"

#include <cstdio>
#include <memory>

#include "core/state.h"
#include "platform/os/instance_guard.h"
#include "window/main_window.h"

namespace {

// On Linux the lock files are taken atomically, so two starts of one game that race only
// wait briefly for each other instead of one exiting.
constexpr unsigned kStartGuardWaitMs = 3000;

std::unique_ptr<os::InstanceGuard> g_StartGuard;
std::unique_ptr<os::InstanceGuard> g_GameGuard;

bool TakeGameGuard(const std::string& name) {
    auto guard = os::InstanceGuard::Acquire(name);
    if (!guard) {
        bool raised = os::RaiseRunningCopy(name);
        std::fprintf(stderr, "kavori: this game is already running%s\n",
                     raised ? "; its window has been raised" : "");
        return false;
    }
    guard->ListenForRaise([] { RaiseMainWindow(); });
    g_GameGuard = std::move(guard);
    return true;
}

}  // namespace

bool AcquireStartGuard() {
    g_StartGuard = os::InstanceGuard::Acquire("kavori1", kStartGuardWaitMs);
    return g_StartGuard != nullptr;
}

void ReleaseStartGuard() { g_StartGuard.reset(); }

bool AcquireExecutableGuard() { return TakeGameGuard(g_InstanceName); }

bool AcquireFolderGuard() {
    // The old guard is kept until the new one is held, so the game is not unguarded in between; on
    // failure it is put back.
    auto previous = std::move(g_GameGuard);
    if (!TakeGameGuard(g_FolderInstanceName)) {
        g_GameGuard = std::move(previous);
        return false;
    }
    return true;
}

void ReleaseAllGuards() {
    g_GameGuard.reset();
    g_StartGuard.reset();
}

void PollRaiseRequests() {
    if (g_GameGuard) g_GameGuard->PollRaiseRequests();
}
