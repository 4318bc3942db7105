#pragma once
// The program's entry: guards, the appended-data check, the special start modes, start-up,
// the run loop, shutdown and the restart. Returns the process exit code.

int KavoriMain(int argc, char** argv);
