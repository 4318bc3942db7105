#include "platform/os/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>

#include "platform/os/confinement.h"
#include "platform/os/program_starter.h"

extern char** environ;

namespace os {
namespace {

// What is kept of a program's answer; more is read and dropped so the program can end.
constexpr size_t kOutputLimit = 65536;

// The child must not inherit the engine's signal handling (an ignored SIGPIPE, blocked
// signals of worker threads).
void ResetSignals(posix_spawnattr_t& attr) {
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// Each child gets a small detached thread that waits for it, so no zombie stays behind and
// the engine needs no SIGCHLD handler.
void ReapWhenDone(pid_t child) {
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// The environment without the variables named in `left`.
std::vector<char*> EnvironmentWithout(const std::vector<std::string>& left) {
    std::vector<char*> kept;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool drop = false;
        for (const std::string& variable : left) drop = drop || name == variable;
        if (!drop) kept.push_back(*entry);
    }
    kept.push_back(nullptr);
    return kept;
}

// Starts the child; with `output` its standard output goes into that pipe's write end.
bool SpawnChild(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir,
                int output, pid_t& child, char** environment = environ) {
    if (program.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    // The child inherits no file of the engine beyond the three standard ones, nor one that
    // whoever started the engine left open: a lock file kept open by a child would hold an
    // instance guard after the engine has gone.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    ResetSignals(attr);

    // A bare name is looked up on PATH, as the desktop does when it starts a program by name.
    bool searchPath = program.find('/') == std::string::npos;
    int error = searchPath ? posix_spawnp(&child, program.c_str(), &actions, &attr, argv.data(), environment)
                           : posix_spawn(&child, program.c_str(), &actions, &attr, argv.data(), environment);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

int WaitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return ExitCodeOf(status);
}

int64_t MillisecondsSince(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool SpawnProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir) {
    if (IsConfined()) return StartThroughStarter(program, args, workingDir, false, nullptr);
    pid_t child = 0;
    if (!SpawnChild(program, args, workingDir, -1, child)) return false;
    ReapWhenDone(child);
    return true;
}

bool RunProcess(const std::string& program, const std::vector<std::string>& args, int* exitCode,
                const std::string& workingDir) {
    if (IsConfined()) return StartThroughStarter(program, args, workingDir, true, exitCode);
    pid_t child = 0;
    if (!SpawnChild(program, args, workingDir, -1, child)) return false;
    int code = WaitForChild(child);
    if (exitCode != nullptr) *exitCode = code;
    return true;
}

bool ReadProcessOutput(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
                       std::string& output) {
    output.clear();
    // A confined engine asks the desktop nothing: its starter starts only what the plan allows.
    if (IsConfined()) return false;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    pid_t child = 0;
    bool started = SpawnChild(program, args, {}, pipeEnds[1], child);
    close(pipeEnds[1]);
    if (!started) {
        close(pipeEnds[0]);
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    bool inTime = true;
    while (!closed) {
        int64_t left = timeoutMs - MillisecondsSince(start);
        if (left <= 0) {
            inTime = false;
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        int ready = poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) closed = true;
        else if (output.size() < kOutputLimit) output.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    // A program that does not end in time, whether it still writes or has closed its output,
    // is stopped, so the caller never hangs on it.
    int status = 0;
    pid_t ended = 0;
    while (inTime && (ended = waitpid(child, &status, WNOHANG)) == 0) {
        if (MillisecondsSince(start) >= timeoutMs) inTime = false;
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (ended == child) return inTime && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    kill(child, SIGKILL);
    WaitForChild(child);
    return false;
}

ChildProcess::~ChildProcess() {
    if (mPid > 0 && !HasEnded()) ReapWhenDone(mPid);
}

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                                                  const std::vector<std::string>& withoutVariables) {
    std::vector<char*> environment = EnvironmentWithout(withoutVariables);
    pid_t child = 0;
    if (!SpawnChild(program, args, {}, -1, child, environment.data())) return nullptr;
    std::unique_ptr<ChildProcess> process(new ChildProcess);
    process->mPid = child;
    return process;
}

bool ChildProcess::HasEnded() {
    if (mEnded) return true;
    int status = 0;
    pid_t ended = waitpid(mPid, &status, WNOHANG);
    if (ended == 0 || (ended < 0 && errno == EINTR)) return false;
    mEnded = true;
    mExitCode = ended == mPid ? ExitCodeOf(status) : -1;
    return true;
}

void ChildProcess::RequestEnd() {
    if (mPid > 0 && !HasEnded()) kill(mPid, SIGTERM);
}

}  // namespace os
