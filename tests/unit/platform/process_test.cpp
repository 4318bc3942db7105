/*
 * Starts real programs through os::SpawnProcess and os::ChildProcess and checks what reaches them
 * and what remains of them. SpawnProcess tells only whether the start worked, so its tests look
 * for files the program makes in a TempFolder. A ChildProcess is asked with HasEnded, and its
 * ExitCode is read after that turns true. Both run alongside the test, so results are polled
 * through WaitFor.
 */
#include "platform/os/process.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "temp_folder.h"

namespace {

using platform_test::ScopedEnv;
using platform_test::TempFolder;

// Children run on by themselves; wait (bounded) until `done` says they have finished.
template <typename Done>
bool WaitFor(Done done) {
    // 1000 rounds with a 10 ms sleep give a child at least ten seconds before the wait fails.
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Children of this process that have ended but were never waited for.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries of /proc that are no process have no such file, and a process can vanish during
        // the scan; both are passed over.
        if (!std::getline(stat, line)) continue;
        // The program name stands in parentheses and may itself contain blanks or ")", so the last
        // one ends it. From "42 (a) b) Z 7" the rest is " Z 7": state Z, parent 7.
        size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (state == 'Z' && parent == getpid()) ++zombies;
    }
    return zombies;
}

TEST(SpawnProcess, ArgumentsReachTheProgramVerbatim) {
    TempFolder folder;
    // A shell would split this name and run parts of it. The checks for "c" below cover both the
    // folder and the current one.
    const std::string name = "a b;touch c|$(d)&e";
    ASSERT_TRUE(os::SpawnProcess("/usr/bin/touch", {folder / name}));
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(folder / name); }));
    EXPECT_FALSE(std::filesystem::exists(folder / "c"));
    EXPECT_FALSE(std::filesystem::exists("c"));
}

TEST(SpawnProcess, RunsInTheWorkingFolder) {
    TempFolder folder;
    ASSERT_TRUE(os::SpawnProcess("/bin/sh", {"-c", "echo x > out.txt"}, folder.Path()));
    std::string text;
    // The shell creates out.txt before echo writes to it, so waiting for the file alone could end
    // too early.
    EXPECT_TRUE(WaitFor([&] {
        std::ifstream in(folder / "out.txt");
        return std::getline(in, text) && text == "x";
    }));
}

TEST(SpawnProcess, BareNameIsLookedUpOnPath) {
    TempFolder folder;
    ASSERT_TRUE(os::SpawnProcess("touch", {"made"}, folder.Path()));
    EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(folder / "made"); }));
}

TEST(SpawnProcess, FailuresAreReported) {
    TempFolder folder;
    EXPECT_FALSE(os::SpawnProcess("", {}));
    // The call itself has to report a program that cannot be run.
    EXPECT_FALSE(os::SpawnProcess(folder / "no-such-program", {}));
    EXPECT_FALSE(os::SpawnProcess("/usr/bin/true", {}, folder / "no-such-folder"));
}

TEST(SpawnProcess, LeavesNoZombies) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(os::SpawnProcess("/usr/bin/true", {}));
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
}

TEST(ChildProcess, IsWatchedUntilItEndsWithItsExitCode) {
    TempFolder folder;
    // With sh -c the argument after the script becomes $0, so "sh" fills that place and this path
    // arrives as $1.
    const std::string go = folder / "go";
    // The child waits for a file, so it is certainly still running at the first question.
    auto child = os::ChildProcess::Start("/bin/sh", {"-c", "while [ ! -e \"$1\" ]; do sleep 0.01; done; exit 7", "sh", go});
    ASSERT_TRUE(child);
    EXPECT_FALSE(child->HasEnded());
    std::ofstream(go).put('x');
    EXPECT_TRUE(WaitFor([&] { return child->HasEnded(); }));
    EXPECT_EQ(child->ExitCode(), 7);
    // A child can be waited for only once, so its end must be remembered for later questions.
    EXPECT_TRUE(child->HasEnded());
}

TEST(ChildProcess, LeavesTheNamedVariablesOut) {
    // ${DISPLAY+set} expands to "set" even for an empty value, so the script succeeds only if the
    // variable is really gone.
    ScopedEnv display("DISPLAY", std::string(":99"));
    ScopedEnv kept("KV_TEST_KEPT", std::string("yes"));
    auto child = os::ChildProcess::Start("/bin/sh", {"-c", "[ -z \"${DISPLAY+set}\" ] && [ \"$KV_TEST_KEPT\" = yes ]"},
                                         {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_TRUE(child);
    ASSERT_TRUE(WaitFor([&] { return child->HasEnded(); }));
    EXPECT_EQ(child->ExitCode(), 0);
}

TEST(ChildProcess, InheritsNoFileBeyondTheStandardOnes) {
    TempFolder folder;
    // Opened without O_CLOEXEC, so the child would inherit it unless Start prevents that.
    const int open = ::open((folder / "held").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GT(open, 2);
    const std::string fd = std::to_string(open);
    auto child = os::ChildProcess::Start("/bin/sh", {"-c", "[ ! -e /proc/self/fd/" + fd + " ] && [ -e /proc/self/fd/2 ]"});
    ASSERT_TRUE(child);
    ASSERT_TRUE(WaitFor([&] { return child->HasEnded(); }));
    EXPECT_EQ(child->ExitCode(), 0);
    close(open);
}

TEST(ChildProcess, FailureToStartAndSignalsAreReported) {
    TempFolder folder;
    EXPECT_FALSE(os::ChildProcess::Start(folder / "no-such-program", {"ks"}));
    auto killed = os::ChildProcess::Start("/bin/sh", {"-c", "kill -9 $$"});
    ASSERT_TRUE(killed);
    ASSERT_TRUE(WaitFor([&] { return killed->HasEnded(); }));
    // The shell kills itself, and a process ended by a signal has no exit code; -1 stands for
    // that.
    EXPECT_EQ(killed->ExitCode(), -1);
}

TEST(ChildProcess, AProgramLeftRunningLeavesNoZombie) {
    // Start's result is a temporary that is destroyed while the program still sleeps, so the child
    // has to be collected without its owner.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(os::ChildProcess::Start("/bin/sh", {"-c", "sleep 0.05"}));
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
}

}  // namespace
