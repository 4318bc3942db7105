#pragma once
// Breakpoints on source lines. A line's breakpoint stands on the last command of the run of
// commands that line made (an ELSE line makes a BRANCH_END and an ELSE: the thread stops when
// it enters the else branch), or on the first such place after the line when the line made no
// command. Scripts load when a thread first needs them, so a breakpoint of a script not yet
// loaded waits unverified until its script is seen.

#include <cstdint>
#include <string>

#include "debugger/protocol_message.h"

struct ScriptView;

// Replaces the breakpoints of one source with `requested` (the "breakpoints" array of
// setBreakpoints); the answer's breakpoints, in the order asked.
Json SetSourceBreakpoints(int32_t script, const std::string& sourcePath, const Json& requested);
// Builds the stopping places of a script from its image the first time it is seen, places its
// breakpoints and tells the front end where they stand.
void ResolveScriptMarks(uint32_t script, const ScriptView& view);
// The ids of the breakpoints at a command.
Json BreakpointIdsAt(uint32_t script, int32_t command);
// The condition of the breakpoint at a command (empty: none).
const std::string& BreakpointConditionAt(uint32_t script, int32_t command);
