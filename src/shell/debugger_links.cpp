#include "shell/debugger_links.h"

#include <chrono>
#include <cstdio>

#include "core/state.h"
#include "debugger/debug_session.h"
#include "display/display_frame.h"
#include "shell/run_loop.h"

namespace {

// The held picture is shown again this often, for a window that was uncovered or resized.
constexpr auto kRepaintInterval = std::chrono::milliseconds(100);

// While the script machine is held: the window answers and shows its picture; false once the
// engine is to end.
bool KeepWindowAlive() {
    static std::chrono::steady_clock::time_point lastPaint;
    // With frames on their own thread the main thread pumps by itself.
    if (!g_ThreadedFrame) PumpMessages();
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPaint >= kRepaintInterval) {
        lastPaint = now;
        PresentMainWindowAgain();
    }
    return g_Running && !g_QuitRequested;
}

}  // namespace

bool StartScriptDebugger(EngineOptions& options) {
    if (!options.mDebugAdapter && options.mDebugPort < 0) return true;
    std::string error;
    if (!StartDebugger(options.mDebugAdapter, options.mDebugPort, error)) {
        std::fprintf(stderr, "kavori: %s\n", error.c_str());
        return false;
    }
    SetDebuggerLinks({&KeepWindowAlive, &RequestQuit});
    if (!options.mDebugAdapter) std::fprintf(stderr, "kavori: waiting for a debugger on 127.0.0.1:%u\n", DebuggerPort());
    std::string game;
    if (!WaitForDebugLaunch(game)) {
        std::fprintf(stderr, "kavori: the debugger left before it launched the game\n");
        EndDebugger(1);
        return false;
    }
    if (options.mGameDir.empty()) options.mGameDir = game;
    return true;
}
