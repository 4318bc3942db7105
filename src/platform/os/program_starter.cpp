#include "platform/os/program_starter.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace os {
namespace {

// The engine's end of the socket pair; -1 without a starter. One request at a time.
int g_StarterSocket = -1;
std::mutex g_StarterLock;

// A message is its fields, each ended by a NUL byte, in one packet.
constexpr size_t kLargestMessage = 64 * 1024;

bool Send(int fd, const std::vector<std::string>& fields) {
    std::string message;
    for (const std::string& field : fields) {
        message += field;
        message += '\0';
    }
    if (message.size() > kLargestMessage) return false;
    for (;;) {
        ssize_t sent = send(fd, message.data(), message.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        return sent == static_cast<ssize_t>(message.size());
    }
}

// The next message's fields; false when the other end is gone.
bool Receive(int fd, std::vector<std::string>& fields) {
    std::string buffer(kLargestMessage, '\0');
    ssize_t got = 0;
    do {
        got = recv(fd, buffer.data(), buffer.size(), 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    fields.clear();
    std::string_view rest(buffer.data(), static_cast<size_t>(got));
    while (!rest.empty()) {
        size_t end = rest.find('\0');
        fields.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return true;
}

// The plan as fields: "plan", then pairs of a tag and a value.
std::vector<std::string> PlanFields(const ConfinementPlan& plan) {
    std::vector<std::string> fields{"plan"};
    auto add = [&fields](const char* tag, const std::string& value) {
        fields.emplace_back(tag);
        fields.push_back(value);
    };
    for (const std::string& folder : plan.mFolders) add("folder", folder);
    for (const std::string& program : plan.mPrograms) add("program", program);
    add("restart", plan.mRestartProgram);
    for (const std::string& arg : plan.mRestartArgs) add("arg", arg);
    add("restart-folder", plan.mRestartFolder);
    return fields;
}

ConfinementPlan PlanOf(const std::vector<std::string>& fields) {
    ConfinementPlan plan;
    for (size_t i = 1; i + 1 < fields.size(); i += 2) {
        const std::string& tag = fields[i];
        const std::string& value = fields[i + 1];
        if (tag == "folder") plan.mFolders.push_back(value);
        else if (tag == "program") plan.mPrograms.push_back(value);
        else if (tag == "restart") plan.mRestartProgram = value;
        else if (tag == "arg") plan.mRestartArgs.push_back(value);
        else if (tag == "restart-folder") plan.mRestartFolder = value;
    }
    return plan;
}

// The starter's life: one plan, then starts, until the engine's end of the socket closes. It
// starts its programs as the engine would (an argument vector, descriptors 0 to 2 only).
[[noreturn]] void RunStarter(int fd) {
    // Ends with the engine even when the engine is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A terminal's Ctrl+C reaches the whole group; the engine answers it, the starter stays
    // until the engine is gone.
    for (int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_IGN);
    ConfinementPlan plan;
    bool planned = false;
    std::vector<std::string> fields;
    while (Receive(fd, fields)) {
        if (fields.empty()) continue;
        if (fields[0] == "plan" && !planned) {
            plan = PlanOf(fields);
            planned = true;
            Send(fd, {"ok"});
            continue;
        }
        // "start", wait "0" or "1", folder, program, arguments.
        if (fields[0] != "start" || fields.size() < 4 || !planned) {
            Send(fd, {"refused"});
            continue;
        }
        const bool wait = fields[1] == "1";
        const std::string& folder = fields[2];
        const std::string& program = fields[3];
        const std::vector<std::string> args(fields.begin() + 4, fields.end());
        if (!StartAllowed(plan, program, args, folder)) {
            Send(fd, {"refused"});
            continue;
        }
        int exitCode = 0;
        bool started = wait ? RunProcess(program, args, &exitCode, folder) : SpawnProcess(program, args, folder);
        Send(fd, started ? std::vector<std::string>{"ok", std::to_string(exitCode)} : std::vector<std::string>{"failed"});
    }
    _exit(0);
}

}  // namespace

bool ForkStarter() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        close(ends[0]);
        // Nothing of the engine's stays open in the starter but its end of the pair.
        if (ends[1] != STDERR_FILENO + 1) {
            dup2(ends[1], STDERR_FILENO + 1);
            close(ends[1]);
        }
        close_range(STDERR_FILENO + 2, ~0U, 0);
        fcntl(STDERR_FILENO + 1, F_SETFD, FD_CLOEXEC);
        RunStarter(STDERR_FILENO + 1);
    }
    close(ends[1]);
    g_StarterSocket = ends[0];
    return true;
}

bool SendStarterPlan(const ConfinementPlan& plan) {
    std::lock_guard lock(g_StarterLock);
    std::vector<std::string> answer;
    return g_StarterSocket >= 0 && Send(g_StarterSocket, PlanFields(plan)) && Receive(g_StarterSocket, answer) &&
           !answer.empty() && answer[0] == "ok";
}

bool StartThroughStarter(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         bool wait, int* exitCode) {
    std::lock_guard lock(g_StarterLock);
    if (g_StarterSocket < 0) return false;
    std::vector<std::string> fields{"start", wait ? "1" : "0", folder.empty() ? CurrentFolder() : folder, program};
    fields.insert(fields.end(), args.begin(), args.end());
    std::vector<std::string> answer;
    if (!Send(g_StarterSocket, fields) || !Receive(g_StarterSocket, answer) || answer.empty() || answer[0] != "ok")
        return false;
    if (exitCode != nullptr) *exitCode = answer.size() > 1 ? std::atoi(answer[1].c_str()) : -1;
    return true;
}

}  // namespace os
