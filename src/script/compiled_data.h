#pragma once
// Loading the compiled data at start-up and the error location of the running command.

#include <cstdint>
#include <string_view>

// Error texts, command table, script set and list, variables and their start-up values,
// labels; then the thread "SYSTEM" at the label "SYSTEM_START". 0 ok, -1 failed (reported).
int8_t LoadCompiledData();

// The location source of error reports: the current thread's source file and the line of the
// current command.
void InstallErrorLocation();

// The running thread's source file (Shift-JIS, pointing into the script list) and the line of
// its current command; false when no script list is loaded or no thread runs. Takes no memory,
// so the crash report may ask it.
bool RunningCommandPlace(std::string_view& fileName, int32_t& line);
