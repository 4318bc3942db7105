#pragma once
// Loading the compiled data at start-up and the error location of the running command.

#include <cstdint>

// Error texts, command table, script set and list, variables and their start-up values,
// labels; then the thread "SYSTEM" at the label "SYSTEM_START". 0 ok, -1 failed (reported).
int8_t LoadCompiledData();

// The location source of error reports: the current thread's source file and the line of the
// current command.
void InstallErrorLocation();
