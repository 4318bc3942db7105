#pragma once
// The scheduler: script passes over the thread tree.

#include <cstdint>

struct ExecContext;
struct ObjectNode;

// One pass over a group of the thread tree, last child first; each thread runs at most once
// per pass. Always 0.
int RunScriptPass(ObjectNode* group);
// The script passes of one frame: pass after pass while a handler asks for another. True when
// the engine must stop.
bool RunScriptPasses();

// The message step of a thread that waits for its message text; the text subsystem installs
// it. Without it such a wait ends at once.
using MessageStepHook = void (*)(ExecContext& context);
void SetMessageStepHook(MessageStepHook hook);

// In debug mode, called after every 1024th executed command (the shell's corner guard).
using CommandCountHook = void (*)();
void SetDebugCommandHook(CommandCountHook hook);
