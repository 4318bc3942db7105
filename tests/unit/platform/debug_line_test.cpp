/*
 * Plays the far end of an os::DebugLine, first as TCP clients on a loopback port, then as the
 * parent of a process that talks over its standard streams. Read takes a waiting client itself and
 * says so through its flag; its result is a byte count, 0 once the client is gone, or -1 after an
 * interrupt. Tests that need a Read in progress run it on a second thread and collect its result
 * before going on.
 */
#include "platform/os/debug_line.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <future>
#include <string>

namespace {

int Connect(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    // Without a limit, a recv whose bytes or close never came would hang the whole run; after ten
    // seconds it returns -1 and the check fails.
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

// The next bytes the line reads, and whether a client connected for them.
std::string ReadSome(os::DebugLine& line, bool& connected, int64_t& result) {
    std::array<uint8_t, 256> buffer;
    result = line.Read(buffer, connected);
    // Both 0 and -1 give an empty text, so callers that care which it was look at the result.
    return result > 0 ? std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(result)) : std::string();
}

}  // namespace

TEST(DebugLine, ALoopbackPortServesOneClientAtATime) {
    os::DebugLine line;
    // Port 0 lets the system pick a free port, so runs side by side don't collide; Port() then
    // tells which one it was.
    ASSERT_EQ(line.ListenLoopback(0), 0);
    ASSERT_NE(line.Port(), 0);

    int first = Connect(line.Port());
    ASSERT_GE(first, 0);
    // The system completes the connection and holds these bytes before anyone calls Read, so one
    // thread can play both ends.
    ASSERT_EQ(send(first, "hello", 5, 0), 5);
    bool connected = false;
    int64_t result = 0;
    EXPECT_EQ(ReadSome(line, connected, result), "hello");
    EXPECT_TRUE(connected);

    // A second client meanwhile is taken and closed at once.
    auto reading = std::async(std::launch::async, [&] {
        // This read has to be waiting while the second client connects, as the first sends its
        // bytes only after the second has been turned away. It has its own flag and count, so
        // nothing is shared with the test's thread.
        bool again = false;
        int64_t n = 0;
        std::string text = ReadSome(line, again, n);
        return std::make_pair(text, again);
    });
    int second = Connect(line.Port());
    ASSERT_GE(second, 0);
    char byte = 0;
    // 0 is an orderly close; a client left waiting would give -1 at the timeout.
    EXPECT_EQ(recv(second, &byte, 1, 0), 0);
    close(second);

    // The first is still served, both ways.
    ASSERT_EQ(send(first, "more", 4, 0), 4);
    auto [text, again] = reading.get();
    EXPECT_EQ(text, "more");
    EXPECT_FALSE(again);
    const std::string answer = "answer";
    EXPECT_TRUE(line.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(answer.data()), answer.size())));
    char received[16] = {};
    EXPECT_EQ(recv(first, received, sizeof received, 0), 6);
    EXPECT_EQ(std::string(received), "answer");

    // Dropping the client ends its connection; the port takes the next one.
    line.DropClient();
    // The loss of a client is reported once, as 0, before a later Read takes the next client.
    EXPECT_EQ(ReadSome(line, connected, result), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(recv(first, &byte, 1, 0), 0);
    close(first);
    EXPECT_FALSE(line.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(answer.data()), answer.size())));
    int third = Connect(line.Port());
    ASSERT_EQ(send(third, "x", 1, 0), 1);
    EXPECT_EQ(ReadSome(line, connected, result), "x");
    EXPECT_TRUE(connected);
    close(third);
    EXPECT_EQ(ReadSome(line, connected, result), "");
    EXPECT_EQ(result, 0);
}

TEST(DebugLine, InterruptEndsAWaitingRead) {
    os::DebugLine line;
    ASSERT_EQ(line.ListenLoopback(0), 0);
    auto reading = std::async(std::launch::async, [&] {
        bool connected = false;
        int64_t result = 0;
        ReadSome(line, connected, result);
        return result;
    });
    // Nothing makes sure the other thread is already waiting, so an interrupt that comes before
    // the Read must end it too.
    line.Interrupt();
    EXPECT_EQ(reading.get(), -1);
}

// On standard streams the protocol keeps the real standard output to itself: what the engine
// prints is captured apart. Run in a child, whose descriptors 0 and 1 are pipes of the test.
TEST(DebugLine, StandardStreamsKeepTheEnginesPrintingOutOfTheStream) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    // Text still buffered at the fork would exist in both processes, and the child's own flush
    // would put its copy into the output under test.
    std::fflush(stdout);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // The copies on 0 and 1 are enough. If the child kept toChild[1], its own input could
        // never reach its end.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        os::DebugLine line;
        if (line.OpenStandardStreams() != 0) _exit(2);
        std::printf("engine text\n");
        std::fflush(stdout);
        std::array<uint8_t, 64> buffer;
        int64_t n = line.ReadCapturedOutput(buffer);
        std::string reply = "captured:" + std::string(reinterpret_cast<const char*>(buffer.data()), n > 0 ? static_cast<size_t>(n) : 0);
        bool connected = false;
        n = line.Read(buffer, connected);
        reply += "read:" + std::string(reinterpret_cast<const char*>(buffer.data()), n > 0 ? static_cast<size_t>(n) : 0);
        if (!line.Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(reply.data()), reply.size()))) _exit(3);
        line.FinishCapturedOutput();
        // Leaves without running the test framework's exit work a second time in the child.
        _exit(0);
    }
    close(toChild[0]);
    // With this end open in the parent, the reading loop below would never see the end of the
    // stream.
    close(fromChild[1]);
    ASSERT_EQ(write(toChild[1], "ping", 4), 4);
    close(toChild[1]);
    std::string received;
    char buffer[256];
    for (ssize_t n; (n = read(fromChild[0], buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
    close(fromChild[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Had the printed line leaked into the real output, it would also stand in front of
    // "captured:".
    EXPECT_EQ(received, "captured:engine text\nread:ping");
}
