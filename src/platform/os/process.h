#pragma once
// Starting other programs: always an argument vector, never a shell; the program gets the
// engine's standard input, output and error and no other descriptor. A confined engine
// (confinement.h) starts through its starter, which refuses what the plan does not allow, and
// reads no program's output.

#include <memory>
#include <string>
#include <vector>

namespace os {

// Starts `program` with `args` (argv[1..]) in `workingDir` (empty: the current one). True when
// the program was started; the new process runs on by itself.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingDir = {});

// Starts `program` with `args` (in `workingDir`, empty: the current one) and waits until it
// ends. True when it was started; `exitCode` (when given) receives its exit status, or -1
// when it did not end normally.
bool RunProcess(const std::string& program, const std::vector<std::string>& args, int* exitCode = nullptr,
                const std::string& workingDir = {});

// Runs `program` with `args` and collects what it writes to standard output (standard error is
// dropped). A program still running after `timeoutMs` is killed. True when it ended in time
// with exit status 0.
bool ReadProcessOutput(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
                       std::string& output);

// A program the caller watches until it ends.
class ChildProcess {
public:
    // A program still running when its watcher goes is waited for in the background.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` with `args` in the current folder; the variables named in
    // `withoutVariables` are left out of its environment. Nothing when it cannot start.
    static std::unique_ptr<ChildProcess> Start(const std::string& program, const std::vector<std::string>& args,
                                               const std::vector<std::string>& withoutVariables = {});

    // Whether the program has ended; never waits.
    bool HasEnded();
    // Asks the program to end as a quit signal asks the engine; HasEnded tells when it has.
    void RequestEnd();
    // After it has ended: its exit status, or -1 when it did not end normally.
    int ExitCode() const { return mExitCode; }

private:
    ChildProcess() = default;
    int mPid = -1;
    bool mEnded = false;
    int mExitCode = -1;
};

}  // namespace os
