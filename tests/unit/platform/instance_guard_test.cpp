/*
 * Checks the per-name lock that lets one copy of the program run, and the socket through which a
 * second copy asks the first to come forward. A guard from Acquire holds the name until it is
 * destroyed; after ListenForRaise it also answers requests, but just while someone calls
 * PollRaiseRequests. Lock and socket files go to XDG_RUNTIME_DIR, which the fixture points at a
 * fresh folder, so tests do not meet guards of a real session.
 */
#include "platform/os/instance_guard.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "temp_folder.h"

namespace {

using platform_test::ScopedEnv;
using platform_test::TempFolder;

// mRuntime must stay declared before mRuntimeEnv: the folder has to exist when the variable is
// set, and it is deleted after the variable has been put back.
struct InstanceGuardTest : ::testing::Test {
    TempFolder mRuntime;
    ScopedEnv mRuntimeEnv{"XDG_RUNTIME_DIR", mRuntime.Path()};

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mRuntime.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

// Polls the holder on this thread while `request` runs on another, as the main loop does.
bool RaiseWhilePolling(os::InstanceGuard& guard, const std::string& name, const std::atomic<int>& raised) {
    std::atomic<bool> done{false};
    bool answered = false;
    // The request succeeds when the holder answers from PollRaiseRequests, so asking and polling
    // cannot take turns on one thread.
    std::thread later([&] {
        answered = os::RaiseRunningCopy(name);
        done = true;
    });
    while (!done) {
        guard.PollRaiseRequests();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    later.join();
    // `raised` must be 0 on entry: an answered request runs the callback once, an unanswered one
    // not at all. `answered` is a plain bool and may be read here because the thread has been
    // joined.
    EXPECT_EQ(raised.load(), answered ? 1 : 0);
    return answered;
}

TEST_F(InstanceGuardTest, OneHolderPerNameUntilReleased) {
    auto first = os::InstanceGuard::Acquire("kavori1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(os::InstanceGuard::Acquire("kavori1"), nullptr);
    auto other = os::InstanceGuard::Acquire("kavori2");
    EXPECT_NE(other, nullptr);
    first.reset();
    EXPECT_NE(os::InstanceGuard::Acquire("kavori1"), nullptr);
}

TEST_F(InstanceGuardTest, NamesAreHashedIntoTheRuntimeFolder) {
    // The explicit length of 26 keeps the NUL and the three characters after it, which the plain C
    // string constructor would cut off.
    const std::string name("/tmp/../evil\\path:with\0nul", 26);
    auto guard = os::InstanceGuard::Acquire(name);
    ASSERT_NE(guard, nullptr);
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("kavori-", 0), 0u);
    // This tests the set of characters, not their order: a slash, backslash or colon taken over
    // from the name would be found here.
    EXPECT_EQ(entries[0].find_first_not_of("kavori-0123456789abcdef.lock"), std::string::npos) << entries[0];
    // A name that differs only after the NUL byte is another guard.
    EXPECT_NE(os::InstanceGuard::Acquire(std::string("/tmp/../evil\\path:with\0nux", 26)), nullptr);
    guard.reset();
    EXPECT_TRUE(Entries().empty());
}

TEST_F(InstanceGuardTest, WaitsForTheHolderToLetGo) {
    auto holder = os::InstanceGuard::Acquire("game");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(os::InstanceGuard::Acquire("game", 50), nullptr);  // holder stays longer than the wait
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.reset();
    });
    // The holder lets go after about 100 ms, far inside the 10 second limit, so a slow machine
    // does not fail the test.
    auto waited = os::InstanceGuard::Acquire("game", 10000);
    release.join();
    EXPECT_NE(waited, nullptr);
}

TEST_F(InstanceGuardTest, RaiseReachesTheHolderOnThePollingThread) {
    auto guard = os::InstanceGuard::Acquire("game");
    ASSERT_NE(guard, nullptr);
    std::atomic<int> raised{0};
    std::thread::id pollingThread = std::this_thread::get_id();
    guard->ListenForRaise([&] {
        EXPECT_EQ(std::this_thread::get_id(), pollingThread);
        ++raised;
    });
    EXPECT_TRUE(RaiseWhilePolling(*guard, "game", raised));
    EXPECT_FALSE(os::RaiseRunningCopy("another game"));
}

TEST_F(InstanceGuardTest, NoListenerNoRaise) {
    auto guard = os::InstanceGuard::Acquire("game");
    ASSERT_NE(guard, nullptr);
    EXPECT_FALSE(os::RaiseRunningCopy("game"));
}

TEST_F(InstanceGuardTest, SocketIsOwnerOnlyAndIgnoresOtherRequests) {
    auto guard = os::InstanceGuard::Acquire("game");
    ASSERT_NE(guard, nullptr);
    std::atomic<int> raised{0};
    guard->ListenForRaise([&] { ++raised; });

    std::string socketPath;
    for (const std::string& entry : Entries()) {
        if (entry.size() > 5 && entry.substr(entry.size() - 5) == ".sock") socketPath = mRuntime / entry;
    }
    ASSERT_FALSE(socketPath.empty());
    struct stat info{};
    ASSERT_EQ(stat(socketPath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Near misses of the real request: another word, the right word with more after it, and the
    // right word in capitals. The match must be exact.
    for (const char* request : {"quit\n", "raise now\n", "RAISE\n"}) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
        // A connection to a listening Unix socket completes before it is accepted, so one thread
        // can connect, send and then poll.
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_GT(send(fd, request, std::strlen(request), 0), 0);
        guard->PollRaiseRequests();
        char answer[8];
        EXPECT_EQ(recv(fd, answer, sizeof(answer), 0), 0) << request;  // closed without an answer
        close(fd);
    }
    EXPECT_EQ(raised.load(), 0);
    EXPECT_TRUE(RaiseWhilePolling(*guard, "game", raised));
}

TEST_F(InstanceGuardTest, LongRuntimePathUsesAnAbstractSocket) {
    // A socket path on Linux has room for 108 bytes, so no file under a folder with a
    // 120-character name can be bound by its full path.
    std::string deep = mRuntime / std::string(120, 'd');
    std::filesystem::create_directories(deep);
    ScopedEnv runtime("XDG_RUNTIME_DIR", deep);
    auto guard = os::InstanceGuard::Acquire("game");
    ASSERT_NE(guard, nullptr);
    std::atomic<int> raised{0};
    guard->ListenForRaise([&] { ++raised; });
    EXPECT_TRUE(RaiseWhilePolling(*guard, "game", raised));
}

}  // namespace
