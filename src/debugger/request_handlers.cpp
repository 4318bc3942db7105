/*
 * Turns one item of the debug channel into a change of session state and, for a request, a reply.
 * HandleChannelItem passes a message body to HandleMessageBody, which parses it, finds the command
 * in kHandlers and calls the handler; a RequestError or JSON error thrown there becomes an error
 * response. Handlers share g_DebugSession, g_Stop, g_Step and g_PendingStop with the stop control.
 * They do not run the engine themselves: they record what is wanted and call ResumeEngine, and the
 * loop that holds the engine ends once the handler has returned.
 */
#include "debugger/request_handlers.h"

#include <cstdio>
#include <string_view>

#include "debugger/breakpoints.h"
#include "debugger/source_places.h"
#include "debugger/state.h"
#include "debugger/stop_control.h"
#include "debugger/thread_view.h"
#include "debugger/variable_view.h"
#include "debugger/watch_evaluation.h"
#include "platform/os/paths.h"
#include "script/exec_context.h"

namespace {

void Answer(const Request& request, Json body = Json::object()) { SendMessage(SuccessResponse(request, std::move(body))); }

Json Capabilities() {
    return {{"supportsConfigurationDoneRequest", true},
            {"supportsEvaluateForHovers", true},
            {"supportsSetVariable", true},
            {"supportsConditionalBreakpoints", true},
            {"supportsExceptionInfoRequest", true},
            {"supportsTerminateRequest", true},
            {"supportTerminateDebuggee", true},
            {"exceptionBreakpointFilters", Json::array({{{"filter", "errors"}, {"label", "Error reports"}, {"default", true}}})}};
}

// The event tells the front end that it may send its breakpoints and other configuration. It waits
// for mGameStarted because OnSetBreakpoints can match a source to a script only after the game has
// started.
void SendInitialized() {
    if (g_DebugSession.mInitialized && g_DebugSession.mGameStarted) SendMessage(Event("initialized"));
}

void OnInitialize(const Request& request) {
    g_DebugSession.mInitialized = true;
    Answer(request, Capabilities());
    // The event follows the response, as the protocol asks: the client must know the capabilities
    // before it starts configuring.
    SendInitialized();
}

// launch and attach: the engine runs already (it is the adapter); both take the same settings.
void OnLaunch(const Request& request) {
    const Json& arguments = request.mArguments;
    if (std::optional<std::string> root = OptionalString(arguments, "sourceRoot")) {
        // Trailing slashes are cut because SourceOf puts its own "/" between root and name:
        // "/proj/" becomes "/proj". A lone "/" is kept by the size check. Without a sourceRoot
        // argument the earlier root stays.
        std::string absolute = os::AbsolutePath(*root);
        while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
        g_DebugSession.mSourceRoot = absolute;
    }
    if (std::optional<std::string> game = OptionalString(arguments, "game")) g_DebugSession.mGame = os::AbsolutePath(*game);
    g_DebugSession.mStopOnEntry = OptionalBool(arguments, "stopOnEntry", false);
    g_DebugSession.mLaunched = true;
    Answer(request);
}

// The path goes along with the script index, so a source that matches no script, or one named
// before the game has started, still reaches SetSourceBreakpoints, with -1. ScriptOfSource may
// also set mSourceRoot as a side effect.
void OnSetBreakpoints(const Request& request) {
    const Json& source = OptionalObject(request.mArguments, "source");
    const std::string path = OptionalString(source, "path").value_or("");
    const int32_t script = g_DebugSession.mGameStarted ? ScriptOfSource(path, OptionalString(source, "name").value_or("")) : -1;
    Answer(request, {{"breakpoints", SetSourceBreakpoints(script, path, OptionalArray(request.mArguments, "breakpoints"))}});
}

// The list replaces the earlier choice: a request with no "errors" entry turns stopping on errors
// off, although the session starts with it on.
void OnSetExceptionBreakpoints(const Request& request) {
    bool errors = false;
    for (const Json& filter : OptionalArray(request.mArguments, "filters"))
        if (filter.is_string() && filter == "errors") errors = true;
    g_DebugSession.mStopOnErrors = errors;
    Answer(request);
}

void OnConfigurationDone(const Request& request) {
    // Thrown before anything is changed, so a refused configurationDone leaves the session as it
    // was.
    if (!g_DebugSession.mGameStarted) throw RequestError("the game has not started yet");
    LoadProjectSymbols();
    g_DebugSession.mConfigured = true;
    if (g_DebugSession.mStopOnEntry) g_PendingStop = "entry";
    // Must come after mConfigured is set, since UpdateCommandHook reads that flag to decide
    // whether the command hook goes in. With "entry" pending, the first command that reaches the
    // hook is held.
    UpdateCommandHook();
    Answer(request);
}

// In these handlers the body is built before Answer sends anything, so a RequestError from a body
// function gives one error response and no success response.
void OnThreads(const Request& request) { Answer(request, ThreadsBody()); }
void OnStackTrace(const Request& request) { Answer(request, StackTraceBody(request.mArguments)); }
void OnScopes(const Request& request) { Answer(request, ScopesBody(request.mArguments)); }
void OnVariables(const Request& request) { Answer(request, VariablesBody(request.mArguments)); }
void OnSetVariable(const Request& request) { Answer(request, SetVariableBody(request.mArguments)); }
void OnEvaluate(const Request& request) { Answer(request, EvaluateBody(request.mArguments)); }

void OnContinue(const Request& request) {
    // Drops an unfinished step, so that the engine does not stop again for it after the continue.
    g_Step = StepRequest{};
    Answer(request, {{"allThreadsContinued", true}});
    ResumeEngine();
}

void Step(const Request& request, StepKind kind) {
    if (!g_Stop.mStopped) throw RequestError("the game is not stopped");
    // An unknown id gives a null thread, which ContextOfThread passes on as null, so one check
    // covers both.
    const ExecContext* context = ContextOfThread(FindThread(RequiredInt(request.mArguments, "threadId")));
    if (context == nullptr) throw RequestError("no such thread");
    // A thread held before its command runs that command first; one seen from between frames
    // or from inside a failing command has not left its place yet.
    g_Step = {kind, context, context->mCallDepth, g_Stop.mContext == context && !g_Stop.mInError};
    Answer(request);
    ResumeEngine();
}

void OnNext(const Request& request) { Step(request, StepKind::Over); }
void OnStepIn(const Request& request) { Step(request, StepKind::In); }
void OnStepOut(const Request& request) { Step(request, StepKind::Out); }

void OnPause(const Request& request) {
    // Only a wish is recorded here; the stop itself is made by the next hook that sees it. When
    // the engine is held already there is nothing to wait for, and a leftover wish would stop it
    // again after the resume.
    if (!g_Stop.mStopped) g_PendingStop = "pause";
    Answer(request);
}

void OnDisconnect(const Request& request) {
    const bool terminate = OptionalBool(request.mArguments, "terminateDebuggee", false);
    // The answer goes out first, while the client is still connected; DropChannelClient comes
    // last. EndClientSession between them lets a held engine go on.
    Answer(request);
    if (terminate && g_DebuggerLinks.mRequestQuit != nullptr) g_DebuggerLinks.mRequestQuit();
    EndClientSession();
    DropChannelClient();
}

void OnTerminate(const Request& request) {
    Answer(request);
    if (g_DebuggerLinks.mRequestQuit != nullptr) g_DebuggerLinks.mRequestQuit();
    // A held engine has to leave its waiting loop before it can act on the quit request.
    ResumeEngine();
}

void OnExceptionInfo(const Request& request) {
    if (!g_Stop.mStopped || !g_Stop.mInError) throw RequestError("the game did not stop on an error report");
    Answer(request, {{"exceptionId", std::to_string(g_Stop.mErrorNumber)}, {"description", g_Stop.mErrorText}, {"breakMode", "always"}});
}

struct RequestHandler {
    std::string_view mCommand;
    void (*mHandle)(const Request&);
};

// Commands and their handlers. The order of rows does not matter because the lookup scans the
// table, but names must be unique: with two equal names the later row would win. A new request
// needs a row here.
constexpr RequestHandler kHandlers[] = {
    {"attach", &OnLaunch},
    {"configurationDone", &OnConfigurationDone},
    {"continue", &OnContinue},
    {"disconnect", &OnDisconnect},
    {"evaluate", &OnEvaluate},
    {"exceptionInfo", &OnExceptionInfo},
    {"initialize", &OnInitialize},
    {"launch", &OnLaunch},
    {"next", &OnNext},
    {"pause", &OnPause},
    {"scopes", &OnScopes},
    {"setBreakpoints", &OnSetBreakpoints},
    {"setExceptionBreakpoints", &OnSetExceptionBreakpoints},
    {"setVariable", &OnSetVariable},
    {"stackTrace", &OnStackTrace},
    {"stepIn", &OnStepIn},
    {"stepOut", &OnStepOut},
    {"terminate", &OnTerminate},
    {"threads", &OnThreads},
    {"variables", &OnVariables},
};

}  // namespace

void HandleMessageBody(const std::string& body) {
    Request request;
    std::string error;
    if (!ParseRequest(body, request, error)) {
        // Without a parsed request there is no sequence number or command to refer to, so 0 and an
        // empty name stand in.
        SendMessage(ErrorResponse(0, "", error));
        return;
    }
    const RequestHandler* handler = nullptr;
    for (const RequestHandler& entry : kHandlers)
        if (entry.mCommand == request.mCommand) handler = &entry;
    if (handler == nullptr) {
        SendMessage(ErrorResponse(request.mSeq, request.mCommand, "unknown request " + request.mCommand));
        return;
    }
    // A handler should throw before it answers; a throw after Answer would send the client a
    // second response to the same request.
    try {
        handler->mHandle(request);
    } catch (const RequestError& e) {
        SendMessage(ErrorResponse(request.mSeq, request.mCommand, e.what()));
    } catch (const Json::exception& e) {
        SendMessage(ErrorResponse(request.mSeq, request.mCommand, std::string("malformed arguments: ") + e.what()));
    }
}

void EndClientSession() {
    g_Breakpoints.clear();
    // Only the breakpoint flags are zeroed. The stop places and mResolved stay, so the next client
    // reuses the marks already built.
    for (ScriptMarks& marks : g_ScriptMarks) std::fill(marks.mBreakpoint.begin(), marks.mBreakpoint.end(), 0);
    g_Step = StepRequest{};
    g_PendingStop = nullptr;
    g_DebugSession.mConnected = false;
    g_DebugSession.mInitialized = false;
    g_DebugSession.mLaunched = false;
    g_DebugSession.mConfigured = false;
    // Both calls rely on the lines above: the hook is removed because mConfigured is now false,
    // and a held engine goes on with no step or pending stop left to catch it.
    ResumeEngine();
    UpdateCommandHook();
}

void HandleChannelItem(const ChannelItem& item) {
    switch (item.mKind) {
        case ChannelItem::Kind::Message:
            // Messages still queued after a disconnect are dropped here, because EndClientSession
            // has cleared mConnected.
            if (g_DebugSession.mConnected) HandleMessageBody(item.mText);
            break;
        case ChannelItem::Kind::Connected:
            // Clears what an earlier client left and releases an engine it held. It also sets
            // mConnected to false, so the flag must be set after it.
            EndClientSession();
            g_DebugSession.mConnected = true;
            break;
        case ChannelItem::Kind::Gone:
        case ChannelItem::Kind::Finished:
            if (!item.mText.empty()) std::fprintf(stderr, "kavori: the debugger was let go: %s\n", item.mText.c_str());
            EndClientSession();
            break;
    }
}
