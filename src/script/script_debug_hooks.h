#pragma once
// The script debugger's two places in the command loop. The shell installs them while a
// debugger is attached. The loop checks one pointer before every command and one before the
// script passes of every frame, so without a debugger a command costs a load and a branch.
// Whatever schedules the threads carries these two calls along.

struct ExecContext;
struct ObjectNode;

struct ScriptDebugHooks {
    // Before each command a thread runs (`context.mCommandIndex` names it). It may hold the
    // script machine there, on its own stack, until the debugger lets the thread go on; false
    // when the engine is to stop meanwhile (the command then does not run).
    bool (*mBeforeCommand)(ObjectNode& thread, ExecContext& context) = nullptr;
    // Once before the script passes of each frame, with no thread running.
    void (*mBeforePasses)() = nullptr;
};

void SetScriptDebugHooks(const ScriptDebugHooks& hooks);
