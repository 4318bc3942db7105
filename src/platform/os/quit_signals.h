#pragma once
// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) become a quit request that
// the run loop answers like the desktop's own request: the frame in progress ends (a save
// being written is written whole), the engine shuts down in its order and releases its
// guards, and the process then ends by that signal, so whoever sent it sees it took effect. A
// second such signal ends the process at once. Writes that fail on their own are not fatal:
// SIGXFSZ (a file-size limit) and SIGPIPE (a reader that went away) are ignored, so the write
// fails with EFBIG or EPIPE and is reported as a full disk is. Programs the engine starts get
// the default handling back.

namespace os {

// Installs the handlers; to be called once, before any other thread starts.
void InstallQuitSignals();
// The quit signal that arrived (its number), or 0. Safe to call from any thread.
int QuitSignalNumber();
// After the shutdown: when a quit signal arrived, ends the process by it (standard output
// flushed first); otherwise returns.
void EndByQuitSignal();

}  // namespace os
