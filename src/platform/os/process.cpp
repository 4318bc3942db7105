#include "platform/os/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace os {
namespace {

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

}  // namespace

bool SpawnProcess(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir) {
    if (program.empty()) return false;
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    ResetSignals(attr);

    pid_t child = 0;
    // A bare name is looked up on PATH, as the desktop does when it starts a program by name.
    bool searchPath = program.find('/') == std::string::npos;
    int error = searchPath ? posix_spawnp(&child, program.c_str(), &actions, &attr, argv.data(), environ)
                           : posix_spawn(&child, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    ReapWhenDone(child);
    return true;
}

}  // namespace os
