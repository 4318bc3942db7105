#pragma once
// The engine's crash report: on a fatal signal, the game folder, the frame, the script and
// line of the running command and a backtrace go to standard error and into
// "crash-DATE-TIME-PID.txt" in the user's state folder ($XDG_STATE_HOME/kavori, else
// ~/.local/state/kavori). The file name is fixed at start-up.

void InstallEngineCrashReport();
// After the run: a later fatal signal reports the signal and the backtrace only.
void EndEngineCrashReport();
