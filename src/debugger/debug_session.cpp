#include "debugger/debug_session.h"

#include "core/error_report.h"
#include "debugger/debug_channel.h"
#include "debugger/request_handlers.h"
#include "debugger/stop_control.h"
#include "script/script_debug_hooks.h"

namespace {

// How long a waiting start-up sleeps between looks at the line (real time).
constexpr uint32_t kStartWaitMs = 50;
// How long the end waits for the last of what the engine printed.
constexpr uint32_t kOutputWaitMs = 1000;

bool g_LineFinished = false;

// Serves one item (waiting for it); false once the line is closed for good.
bool ServeOne() {
    ChannelItem item;
    if (!TakeChannelItem(item, kStartWaitMs)) return true;
    if (item.mKind == ChannelItem::Kind::Finished) g_LineFinished = true;
    HandleChannelItem(item);
    return !g_LineFinished;
}

}  // namespace

bool StartDebugger(bool standardStreams, int32_t port, std::string& error) {
    if (!OpenChannel(standardStreams, port, error)) return false;
    g_DebugSession.mEnabled = true;
    g_DebugSession.mConnected = standardStreams;
    g_LineFinished = false;
    SetErrorReportHook(&DebuggerErrorReport);
    UpdateCommandHook();
    return true;
}

bool DebuggerStarted() { return g_DebugSession.mEnabled; }
uint16_t DebuggerPort() { return ChannelPort(); }

bool WaitForDebugLaunch(std::string& game) {
    while (!g_DebugSession.mLaunched) {
        if (!ServeOne()) return false;
    }
    game = g_DebugSession.mGame;
    return true;
}

void WaitForDebugConfiguration() {
    g_DebugSession.mGameStarted = true;
    if (g_DebugSession.mConnected && g_DebugSession.mInitialized) SendMessage(Event("initialized"));
    while (g_DebugSession.mConnected && !g_DebugSession.mConfigured) {
        if (!ServeOne()) break;
        if (g_DebuggerLinks.mKeepAlive != nullptr && !g_DebuggerLinks.mKeepAlive()) break;
    }
    g_StartupConfigured = true;
}

void EndDebugger(int exitCode) {
    if (!g_DebugSession.mEnabled) return;
    FinishChannelOutput(kOutputWaitMs);
    if (g_DebugSession.mConnected) {
        SendMessage(Event("exited", {{"exitCode", exitCode}}));
        SendMessage(Event("terminated"));
    }
    SetErrorReportHook(nullptr);
    SetScriptDebugHooks({});
    CloseChannel();
    g_DebugSession.mEnabled = false;
}

void SetDebuggerLinks(const DebuggerLinks& links) { g_DebuggerLinks = links; }
