/*
 * Decides before each hooked command, before the script passes and on error reports whether the
 * engine must stop, and keeps it there while requests are served. The hooks call Hold, which
 * publishes g_Stop, sends "stopped" and loops over ServiceRequests; a handler ends that loop
 * through ResumeEngine. Hold clears g_Step and g_PendingStop on entry, so what a handler puts
 * there during the stop survives into the run that follows. g_ScriptThread records which thread
 * serves requests, and errors from other threads are reported without a stop.
 */
#include "debugger/stop_control.h"

#include <chrono>
#include <thread>

#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "core/state.h"
#include "debugger/breakpoints.h"
#include "debugger/debug_channel.h"
#include "debugger/request_handlers.h"
#include "debugger/state.h"
#include "debugger/thread_view.h"
#include "debugger/variable_view.h"
#include "debugger/watch_evaluation.h"
#include "script/exec_context.h"
#include "script/script_debug_hooks.h"
#include "script/state.h"

namespace {

// How long the held engine waits for a request before it keeps the window alive again.
constexpr uint32_t kHeldWaitMs = 10;

// Returns when a request resumes the engine, the client is gone or mKeepAlive reports the end. The
// state is filled in before the event is sent, so requests that answer the event find it complete.
void Hold(const char* reason, ObjectNode* thread, const ExecContext* context, int32_t command, Json details,
          int32_t errorNumber = 0, const std::string& errorText = {}) {
    g_Stop = StopState{};
    g_Stop.mStopped = true;
    g_Stop.mInError = errorNumber != 0;
    g_Stop.mErrorNumber = errorNumber;
    g_Stop.mErrorText = errorText;
    g_Stop.mThread = thread;
    g_Stop.mContext = context;
    g_Stop.mCommand = command;
    g_Step = StepRequest{};
    g_PendingStop = nullptr;
    std::vector<ObjectNode*> threads = ListThreads();
    // A stop between frames has no thread of its own, so the first listed one is shown; with no
    // threads the event carries no threadId.
    ObjectNode* shown = thread != nullptr ? thread : (threads.empty() ? nullptr : threads.front());
    Json body = {{"reason", reason}, {"allThreadsStopped", true}};
    if (shown != nullptr) body["threadId"] = ThreadIdOf(*shown);
    if (details.is_object()) body.update(details);
    SendMessage(Event("stopped", std::move(body)));
    while (!g_Stop.mResume && g_DebugSession.mConnected) {
        ServiceRequests(kHeldWaitMs);
        // Checked again so that a resumed engine goes on at once, without another round of
        // mKeepAlive.
        if (g_Stop.mResume) break;
        if (g_DebuggerLinks.mKeepAlive != nullptr && !g_DebuggerLinks.mKeepAlive()) break;
    }
    // Variable references describe the held state and would be out of date once commands run
    // again.
    ForgetVariableReferences();
    g_Stop = StopState{};
}

// An empty condition holds. Otherwise a number holds when it is not zero and a text when it is not
// empty, so the text "0" counts as true.
bool ConditionHolds(ObjectNode& thread, const ExecContext& context) {
    const std::string& condition = BreakpointConditionAt(context.mScript, context.mCommandIndex);
    if (condition.empty()) return true;
    WatchValue value;
    std::string error;
    if (!EvaluateAt(condition, &thread, context.mCallDepth, context.mScript, 0, value, error)) {
        // A condition that cannot be evaluated stops, and says why.
        SendMessage(Event("output", {{"category", "console"}, {"output", "kavori: breakpoint condition " + condition + ": " + error + "\n"}}));
        return true;
    }
    if (value.mType == kbn::kTypeInt) return value.mInt != 0;
    return value.mType == kbn::kTypeReal ? value.mReal != 0.0 : !value.mText.empty();
}

bool StepEndsAt(const ExecContext& context, const ScriptMarks& marks, bool inside) {
    if (g_Step.mKind == StepKind::None || g_Step.mContext != &context) return false;
    // The first call for the stepping thread may be for the command it already stands at. If it
    // stands at 4 without having run it, this call marks it as left, and 5 is the first command
    // where the step can end.
    if (!g_Step.mLeft) {
        g_Step.mLeft = true;
        return false;
    }
    // Steps end at the last command of a line: if a line covers commands 3 to 5, only 5 qualifies.
    if (!inside || marks.mStopPlace[static_cast<size_t>(context.mCommandIndex)] == 0) return false;
    switch (g_Step.mKind) {
        case StepKind::In: return true;
        // For a step begun at depth 2, Over ends at depth 2 or less, so deeper calls run through;
        // Out needs depth 1 or less.
        case StepKind::Over: return context.mCallDepth <= g_Step.mDepth;
        case StepKind::Out: return context.mCallDepth < g_Step.mDepth;
        case StepKind::None: return false;
    }
    return false;
}

}  // namespace

void ServiceRequests(uint32_t waitMs) {
    g_ScriptThread = std::this_thread::get_id();
    ChannelItem item;
    uint32_t wait = waitMs;
    while (TakeChannelItem(item, wait)) {
        // Only the first item is waited for; the rest are taken as long as they are there already.
        wait = 0;
        HandleChannelItem(item);
        // Requests queued behind a continue or step stay in the channel until the stop is over, so
        // they are not answered from a state about to end.
        if (g_Stop.mStopped && g_Stop.mResume) return;
    }
}

void ResumeEngine() {
    // Does nothing while the engine runs, so handlers can call it without checking.
    if (g_Stop.mStopped) g_Stop.mResume = true;
}

void UpdateCommandHook() {
    // The hook before the passes stays in even without a client, because it is where requests are
    // picked up then. Commands pay for their hook only once a client is configured.
    SetScriptDebugHooks({g_DebugSession.mConfigured ? &DebuggerBeforeCommand : nullptr, &DebuggerBeforePasses});
}

bool DebuggerBeforeCommand(ObjectNode& thread, ExecContext& context) {
    const uint32_t script = context.mScript;
    if (script >= g_ScriptMarks.size() || !g_ScriptMarks[script].mResolved) {
        ResolveScriptMarks(script, context.mImage);
        CheckScriptAgainstSource(script, context.mImage.mLines, context.mImage.mCommandCount);
    }
    const ScriptMarks& marks = g_ScriptMarks[script];
    const bool inside = static_cast<uint32_t>(context.mCommandIndex) < marks.mStopPlace.size();
    // When the condition fails, control falls to the branch below, so a step or pause can still
    // stop at this command.
    if (inside && marks.mBreakpoint[static_cast<size_t>(context.mCommandIndex)] != 0 && ConditionHolds(thread, context)) {
        Hold("breakpoint", &thread, &context, context.mCommandIndex,
             {{"hitBreakpointIds", BreakpointIdsAt(script, context.mCommandIndex)}});
    } else if (g_Step.mKind != StepKind::None || g_PendingStop != nullptr || ChannelHasItems()) {
        // Requests are served before the checks, so a pause that has just arrived stops at this
        // very command.
        if (ChannelHasItems()) ServiceRequests(0);
        if (g_PendingStop != nullptr && g_DebugSession.mConfigured) Hold(g_PendingStop, &thread, &context, context.mCommandIndex, {});
        else if (StepEndsAt(context, marks, inside)) Hold("step", &thread, &context, context.mCommandIndex, {});
    }
    return !g_QuitRequested && g_Running;
}

void DebuggerBeforePasses() {
    while (!g_StartupConfigured && !g_QuitRequested) std::this_thread::sleep_for(std::chrono::milliseconds(kHeldWaitMs));
    // Set after the wait, so that during start-up the thread serving the first client stays the
    // recorded one.
    g_ScriptThread = std::this_thread::get_id();
    if (ChannelHasItems()) ServiceRequests(0);
    // A pause while no thread runs a command stops between frames.
    if (g_PendingStop != nullptr && g_DebugSession.mConfigured) Hold(g_PendingStop, nullptr, nullptr, 0, {});
}

bool DebuggerErrorReport(int32_t number, bool fatal, const std::string& text) {
    const std::string shown = Cp932ToUtf8(text);
    if (std::this_thread::get_id() != g_ScriptThread) {
        SendMessage(Event("output", {{"category", "stderr"}, {"output", "kavori: error " + std::to_string(number) + "\n" + shown + "\n"}}));
        return false;
    }
    if (g_Evaluating) {
        // Only the first report of an evaluation is kept, as later ones would overwrite it.
        // Returning true marks the report as taken.
        if (g_EvaluationError.empty()) g_EvaluationError = shown;
        return true;
    }
    if (!g_DebugSession.mConnected) return false;
    SendMessage(Event("output", {{"category", "stderr"}, {"output", std::string("kavori: ") + (fatal ? "error " : "warning ") +
                                                                     std::to_string(number) + "\n" + shown + "\n"}}));
    // The mStopped check keeps an error raised while requests are served from starting a second
    // hold inside the first. An error outside a running command has no place to show and is only
    // printed.
    if (g_DebugSession.mConfigured && g_DebugSession.mStopOnErrors && !g_Stop.mStopped && g_CurrentContext != nullptr &&
        g_CurrentThreadNode != nullptr) {
        Hold("exception", g_CurrentThreadNode, g_CurrentContext, g_CurrentCommandIndex,
             {{"description", shown}, {"text", std::to_string(number)}}, number, shown);
    }
    return false;
}
