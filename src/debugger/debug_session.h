#pragma once
// The script debugger as the shell sees it: `kavori --debug-adapter` speaks the Debug Adapter
// Protocol on standard input and output, `kavori --debug-port N` on 127.0.0.1:N. The engine is
// the adapter: the first client's launch (or attach) may name the game folder, the start-up
// then runs, and the game's first frame waits until the client has set its breakpoints
// (configurationDone). On a port, later clients attach to the running game one at a time.

#include <cstdint>
#include <string>

#include "debugger/state.h"

// Opens the line (standard streams, or a port when `port` >= 0) and installs the hooks of the
// script machine and the error reports. False with a message.
bool StartDebugger(bool standardStreams, int32_t port, std::string& error);
bool DebuggerStarted();
// The port listened on.
uint16_t DebuggerPort();
// Serves the first client until it has launched or attached: true with the game folder its
// launch named (empty: none); false when it went away first.
bool WaitForDebugLaunch(std::string& game);
// The start-up is done (scripts, labels and the SYSTEM thread exist): tells the client, then
// serves it until its configuration is done or it has gone.
void WaitForDebugConfiguration();
// The game has ended with `exitCode`: the client hears it, and the line is closed.
void EndDebugger(int exitCode);

void SetDebuggerLinks(const DebuggerLinks& links);
