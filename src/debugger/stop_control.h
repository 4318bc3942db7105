#pragma once
// Holding the script machine. A stop happens on the engine's own stack, in the command loop
// (before a command, or inside one that reports an error) or before a frame's script passes;
// the debugger then serves the front end's requests and keeps the window alive until a request
// lets the engine go on. Nothing of the frame runs meanwhile, so no frame is counted and the
// virtual clock stands still: a replayed run stays the same with breakpoints.

#include <cstdint>
#include <string>

#include "debugger/protocol_message.h"

struct ExecContext;
struct ObjectNode;

// Serves the requests that are waiting; waits up to `waitMs` for the first one.
void ServiceRequests(uint32_t waitMs);
// Lets the held engine go on (continue, a step, the end of the session).
void ResumeEngine();
// Installs the command hook while a client is configured, and removes it when none is.
void UpdateCommandHook();

// The hooks of the script machine and of the error reports.
bool DebuggerBeforeCommand(ObjectNode& thread, ExecContext& context);
void DebuggerBeforePasses();
bool DebuggerErrorReport(int32_t number, bool fatal, const std::string& text);
