#pragma once
// The report a fatal signal leaves (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT): the signal,
// what the program was doing and a backtrace, on standard error and in a file, written with
// async-signal-safe calls only; then the signal takes its default course (a core dump where
// the system keeps them, the exit status of the signal). The signals that ask a program to end
// (SIGTERM, SIGINT, SIGHUP) are not handled here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

// Text into a fixed buffer, taking no memory: what a describer writes with.
struct CrashText {
    char* mOut = nullptr;
    size_t mSize = 0;
    size_t mUsed = 0;
    void Add(std::string_view text);
    void AddNumber(uint64_t value);
};

// Says what the program was doing, from plain values only (no memory, no locks): the handler
// of the fatal signal calls it.
using CrashDescriber = void (*)(CrashText& text);

// Installs the handlers; the report goes to standard error and into `reportFile` (the file
// and its folders are made only when a signal comes).
void InstallCrashReport(const std::string& reportFile, CrashDescriber describe);
// Drops the describer: what it reads may be destroyed from now on (the process is ending).
void StopCrashDescription();

}  // namespace os
