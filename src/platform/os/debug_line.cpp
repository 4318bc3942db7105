#include "platform/os/debug_line.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace os {
namespace {

// The kernel's table of TCP sockets, with the owner of each; a bound on what is read keeps a
// machine with very many sockets from costing much more than a refused client.
constexpr size_t kSocketTableLimit = 16u << 20;

std::string ReadSocketTable() {
    std::string text;
    int fd = open("/proc/net/tcp", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[8192];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || text.size() + static_cast<size_t>(n) > kSocketTableLimit) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return text;
}

// Addresses as the socket table writes them: the address word in the machine's byte order and
// the port, both in hexadecimal.
std::string TableAddress(const sockaddr_in& address) {
    char text[32];
    std::snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(address.sin_addr.s_addr),
                  static_cast<unsigned>(ntohs(address.sin_port)));
    return text;
}

// Whether the other end of an accepted loopback connection is a socket of our own user: its
// entry in the socket table (its local address is our peer, its remote address us) names the
// owner. No entry counts as another user.
bool PeerIsSameUser(int fd) {
    sockaddr_in peer{}, local{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET) return false;
    length = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return false;
    const std::string wantLocal = TableAddress(peer), wantRemote = TableAddress(local);
    const std::string table = ReadSocketTable();
    size_t start = table.find('\n');  // the heading line
    while (start != std::string::npos && start + 1 < table.size()) {
        size_t end = table.find('\n', start + 1);
        std::string line = table.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        char localText[64] = {}, remoteText[64] = {};
        unsigned uid = 0;
        if (std::sscanf(line.c_str(), "%*s %63s %63s %*s %*s %*s %*s %u", localText, remoteText, &uid) == 3 &&
            wantLocal == localText && wantRemote == remoteText)
            return uid == static_cast<unsigned>(geteuid());
        start = end;
    }
    return false;
}

}  // namespace

DebugLine::~DebugLine() {
    CloseClient();
    for (int fd : {mListen, mCaptured, mWake[0], mWake[1]})
        if (fd >= 0) close(fd);
    if (mStandardStreams && mClientOut >= 0) close(mClientOut);
}

int DebugLine::OpenStandardStreams() {
    if (pipe2(mWake, O_CLOEXEC) != 0) return errno;
    int protocolOut = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (protocolOut < 0) return errno;
    int capture[2];
    if (pipe2(capture, O_CLOEXEC) != 0) {
        int error = errno;
        close(protocolOut);
        return error;
    }
    std::fflush(stdout);
    if (dup2(capture[1], STDOUT_FILENO) < 0) {
        int error = errno;
        close(protocolOut);
        close(capture[0]);
        close(capture[1]);
        return error;
    }
    close(capture[1]);
    // Each line the engine prints goes out as it is written.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::signal(SIGPIPE, SIG_IGN);
    mCaptured = capture[0];
    mClientIn = STDIN_FILENO;
    mClientOut = protocolOut;
    mStandardStreams = true;
    return 0;
}

int DebugLine::ListenLoopback(uint16_t port) {
    if (pipe2(mWake, O_CLOEXEC) != 0) return errno;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        int error = errno;
        close(fd);
        return error;
    }
    mListen = fd;
    mPort = ntohs(address.sin_port);
    return 0;
}

bool DebugLine::Readable(int fd, bool& wake, bool& listener) {
    pollfd fds[3] = {{fd, POLLIN, 0}, {mWake[0], POLLIN, 0}, {mListen, POLLIN, 0}};
    const nfds_t count = (mListen >= 0 && fd != mListen) ? 3 : 2;
    wake = listener = false;
    for (;;) {
        int n = poll(fds, count, -1);
        if (n >= 0) break;
        if (errno != EINTR) {
            wake = true;
            return false;
        }
    }
    // Bytes waiting win over the wake-up, so what was written before the end is still read.
    if (fds[0].revents != 0) return true;
    wake = fds[1].revents != 0;
    listener = count == 3 && fds[2].revents != 0;
    return false;
}

int DebugLine::AcceptSameUser() {
    int fd = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return -1;
    if (!PeerIsSameUser(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

void DebugLine::CloseClient() {
    std::lock_guard lock(mWriteLock);
    if (mStandardStreams || mClientIn < 0) return;
    close(mClientIn);
    mClientIn = mClientOut = -1;
}

int64_t DebugLine::Read(std::span<uint8_t> out, bool& connected) {
    connected = false;
    bool wake = false, listener = false;
    for (;;) {
        if (mInterrupted) return -1;
        if (mStandardStreams && mDropped) return -1;
        if (mClientIn < 0) {
            if (mListen < 0) return -1;
            Readable(mListen, wake, listener);
            if (wake) return -1;
            int fd = AcceptSameUser();
            if (fd < 0) continue;
            std::lock_guard lock(mWriteLock);
            mClientIn = mClientOut = fd;
            mDropped = false;
            connected = true;
            continue;
        }
        if (!Readable(mClientIn, wake, listener)) {
            if (wake) return -1;
            // A second client while one is served is refused.
            if (listener) {
                int fd = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) close(fd);
            }
            continue;
        }
        ssize_t n = read(mClientIn, out.data(), out.size());
        if (n > 0) return n;
        if (n < 0 && errno == EINTR) continue;
        if (mStandardStreams) {
            mDropped = true;
            return 0;
        }
        CloseClient();
        return 0;
    }
}

bool DebugLine::Write(std::span<const uint8_t> bytes) {
    std::lock_guard lock(mWriteLock);
    if (mClientOut < 0 || mDropped) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = mStandardStreams ? write(mClientOut, bytes.data() + done, bytes.size() - done)
                                     : send(mClientOut, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void DebugLine::DropClient() {
    std::lock_guard lock(mWriteLock);
    mDropped = true;
    if (!mStandardStreams && mClientIn >= 0) shutdown(mClientIn, SHUT_RDWR);
}

void DebugLine::Interrupt() {
    mInterrupted = true;
    if (mWake[1] >= 0) {
        const char byte = 1;
        while (write(mWake[1], &byte, 1) < 0 && errno == EINTR) {
        }
    }
}

int64_t DebugLine::ReadCapturedOutput(std::span<uint8_t> out) {
    if (mCaptured < 0) return -1;
    bool wake = false, listener = false;
    for (;;) {
        if (!Readable(mCaptured, wake, listener)) return -1;
        ssize_t n = read(mCaptured, out.data(), out.size());
        if (n < 0 && errno == EINTR) continue;
        return n < 0 ? -1 : n;
    }
}

void DebugLine::FinishCapturedOutput() {
    if (mCaptured < 0) return;
    std::fflush(stdout);
    // Descriptor 1 is pointed at the null device rather than closed, so no file opened later
    // takes its number.
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
}

}  // namespace os
