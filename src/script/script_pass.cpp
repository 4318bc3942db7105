#include "script/script_pass.h"

#include "core/state.h"
#include "platform/os/clock.h"
#include "script/command_step.h"
#include "script/exec_context.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

ExecContext* ContextOf(ObjectNode* node) {
    return node->mPayloadKind == PayloadKind::Thread ? static_cast<ExecContext*>(node->mPayload) : nullptr;
}

void RunThread(ObjectNode* node, ExecContext& context) {
    if (context.mPassStamp == g_ScriptPassCount) return;
    context.mPassStamp = g_ScriptPassCount;
    g_CurrentThreadNode = node;
    g_CurrentContext = &context;
    // Until its first step the thread's location is the command it ran last.
    g_CurrentCommandIndex = context.mCommandIndex > 0 ? context.mCommandIndex - 1 : 0;

    if (context.mMessageWait != 0) {
        if (g_MessageStepHook != nullptr) g_MessageStepHook(context);
        else context.mMessageWait = 0;
        if (context.mMessageWait != 0) return;
    }
    if (context.mFrameWait > 0) --context.mFrameWait;
    if (context.mWaitUntil != 0 && static_cast<int32_t>(os::ClockMs() - context.mWaitUntil) >= 0) context.mWaitUntil = 0;
    if (context.mFrameWait != 0 || context.mWaitUntil != 0) return;

    RunCommands(*node, context);
}

}  // namespace

int RunScriptPass(ObjectNode* group) {
    if (group == nullptr) return 0;
    // By position from the last child down, re-reading the list each time: a thread that
    // ends itself just ends its turn, and one created behind the walk still runs.
    for (int32_t position = group->mChildCount; position >= 1; --position) {
        ObjectNode* child = NthChild(group, position);
        if (child == nullptr) continue;
        ExecContext* context = ContextOf(child);
        if (context != nullptr && (context->mEnabled == 0 || context->mRunning == 0)) continue;
        if (child->mKind == kNodeFolder) RunScriptPass(child);
        else if (context != nullptr) RunThread(child, *context);
        // After a fatal report no thread runs another command.
        if (StopRequested()) break;
    }
    return 0;
}

bool RunScriptPasses() {
    if (g_ScriptDebugHooks.mBeforePasses != nullptr) g_ScriptDebugHooks.mBeforePasses();
    bool stop = false;
    do {
        g_RunAgain = false;
        ++g_ScriptPassCount;
        RunScriptPass(g_ThreadRoot);
        stop = StopRequested();
    } while (!stop && g_RunAgain);
    g_CurrentContext = nullptr;
    g_CurrentThreadNode = nullptr;
    FreeDiscardedNodes();
    return stop;
}

void SetMessageStepHook(MessageStepHook hook) { g_MessageStepHook = hook; }
void SetDebugCommandHook(CommandCountHook hook) { g_DebugCommandHook = hook; }
void SetScriptDebugHooks(const ScriptDebugHooks& hooks) { g_ScriptDebugHooks = hooks; }
