#pragma once
// The script debugger as the shell starts it: the line the options name, the first client's
// launch (which may name the game folder), and what the debugger may ask of the shell while it
// holds the script machine.

#include "shell/engine_options.h"

// Opens the debugger the options ask for and serves its first client until it launches or
// attaches; a game folder its launch names is taken when the options name none. False (after a
// message) when the debugger cannot start or the client left first. Nothing happens without a
// debugger option.
bool StartScriptDebugger(EngineOptions& options);
