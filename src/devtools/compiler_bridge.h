#pragma once
// The exchange with the script compiler in a development folder: the engine starts the
// compiler the folder carries (system/ZORuz/ZORuz.exe) or, for a folder with a ksasm project,
// its own kscompile, and takes over the project folder and the compiled files it delivers
// through two shared-memory blocks (common/compiler_exchange.h).

// `whileCompiling` runs once while the compiler works (the engine's one-time tables).
// 0: compiled data received and the project folder is the current directory; 1: stop the
// start-up (quietly, the compiler reports its own mistakes, or after a message); -1: the
// exchange failed (message shown).
int RunCompilerBridge(void (*whileCompiling)());
