#include "platform/os/instance_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "common/murmur_hash2.h"
#include "platform/os/paths.h"

namespace os {
namespace {

// The one request a later start may send, and the holder's answer.
constexpr char kRaiseRequest[] = "raise\n";
constexpr size_t kRaiseRequestSize = sizeof(kRaiseRequest) - 1;
constexpr char kRaiseAnswer[] = "ok\n";
constexpr size_t kRaiseAnswerSize = sizeof(kRaiseAnswer) - 1;
// How long a later start waits for the holder, which answers between two frames.
constexpr int kRaiseAnswerWaitMs = 2000;
// Connections that have not sent their request yet; more wait in the backlog until these end.
constexpr size_t kMaxPendingRequests = 8;
constexpr auto kPendingLifetime = std::chrono::seconds(2);

// The guard name is any bytes: only its hash reaches the file system.
std::string HashedName(const std::string& name) {
    char text[32];
    std::snprintf(text, sizeof(text), "kavori-%08x%08x", MurmurHash2(name, 0x4b41564fu), MurmurHash2(name, 0x52493031u));
    return text;
}

std::string GuardPath(const std::string& runtime, const std::string& name, const char* suffix) {
    return runtime + "/" + HashedName(name) + suffix;
}

// The socket's address: the file beside the lock when its path fits, else an abstract name
// that carries the user id (abstract names have no permissions; the peer check stands in).
// `path` receives the file's path, or stays empty for an abstract name.
socklen_t RaiseAddress(const std::string& runtime, const std::string& name, sockaddr_un& address, std::string& path) {
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    path = GuardPath(runtime, name, ".sock");
    if (path.size() < sizeof(address.sun_path)) {
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    }
    path.clear();
    std::string abstract = HashedName(name) + "-" + std::to_string(getuid());
    std::memcpy(address.sun_path + 1, abstract.data(), abstract.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
}

bool PeerIsSameUser(int socketFd) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(socketFd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// Locks `path`. The file is removed by the holder on release, so a lock taken on a file that
// has been unlinked meanwhile is worthless: retry on the file that now stands there.
int LockFile(const std::string& path) {
    for (;;) {
        int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return -1;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return -1;
        }
        struct stat held{};
        struct stat current{};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &current) == 0 && held.st_ino == current.st_ino &&
            held.st_dev == current.st_dev) {
            return fd;
        }
        close(fd);
    }
}

struct PendingRequest {
    int mFd;
    std::chrono::steady_clock::time_point mSince;
    std::string mReceived;
};

}  // namespace

struct InstanceGuard::Impl {
    std::string mName;
    std::string mRuntime;
    std::string mLockPath;
    int mLockFd = -1;
    std::string mSocketPath;  // empty for an abstract socket
    int mListenFd = -1;
    std::function<void()> mOnRaise;
    std::vector<PendingRequest> mPending;
};

InstanceGuard::~InstanceGuard() {
    for (PendingRequest& request : mImpl->mPending) close(request.mFd);
    if (mImpl->mListenFd >= 0) {
        if (!mImpl->mSocketPath.empty()) unlink(mImpl->mSocketPath.c_str());
        close(mImpl->mListenFd);
    }
    // Removed while still locked, so that no later start can lock the old file.
    unlink(mImpl->mLockPath.c_str());
    close(mImpl->mLockFd);
}

std::unique_ptr<InstanceGuard> InstanceGuard::Acquire(const std::string& name, unsigned waitMs) {
    std::string runtime = GetUserFolders().mRuntime;
    if (runtime.empty()) return nullptr;
    std::string path = GuardPath(runtime, name, ".lock");
    // Real time even under the virtual clock, which stands still while nothing advances it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    int fd = LockFile(path);
    while (fd < 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fd = LockFile(path);
    }
    if (fd < 0) return nullptr;
    std::unique_ptr<InstanceGuard> guard(new InstanceGuard());
    guard->mImpl = std::make_unique<Impl>();
    guard->mImpl->mName = name;
    guard->mImpl->mRuntime = runtime;
    guard->mImpl->mLockPath = path;
    guard->mImpl->mLockFd = fd;
    return guard;
}

void InstanceGuard::ListenForRaise(std::function<void()> onRaise) {
    Impl& impl = *mImpl;
    impl.mOnRaise = std::move(onRaise);
    if (impl.mListenFd >= 0) return;
    sockaddr_un address{};
    socklen_t size = RaiseAddress(impl.mRuntime, impl.mName, address, impl.mSocketPath);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // We hold the lock, so a socket file left here belongs to a copy that has ended.
    if (!impl.mSocketPath.empty()) unlink(impl.mSocketPath.c_str());
    int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), size);
    // Owner only; the runtime folder is private as well, which covers the moment before this.
    if (bound == 0 && !impl.mSocketPath.empty()) bound = chmod(impl.mSocketPath.c_str(), 0600);
    if (bound != 0 || listen(fd, static_cast<int>(kMaxPendingRequests)) != 0) {
        close(fd);
        if (!impl.mSocketPath.empty()) unlink(impl.mSocketPath.c_str());
        impl.mSocketPath.clear();
        return;
    }
    impl.mListenFd = fd;
}

void InstanceGuard::PollRaiseRequests() {
    Impl& impl = *mImpl;
    if (impl.mListenFd < 0) return;
    auto now = std::chrono::steady_clock::now();
    while (impl.mPending.size() < kMaxPendingRequests) {
        int fd = accept4(impl.mListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        if (!PeerIsSameUser(fd)) {
            close(fd);
            continue;
        }
        impl.mPending.push_back({fd, now, {}});
    }
    std::vector<int> answered;
    for (size_t i = 0; i < impl.mPending.size();) {
        PendingRequest& request = impl.mPending[i];
        char buffer[16];
        ssize_t got = recv(request.mFd, buffer, sizeof(buffer), 0);
        if (got > 0) request.mReceived.append(buffer, static_cast<size_t>(got));
        bool complete = request.mReceived == kRaiseRequest;
        bool wrong = request.mReceived.size() > kRaiseRequestSize ||
                     std::string_view(kRaiseRequest).substr(0, request.mReceived.size()) != request.mReceived;
        bool ended = got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
        if (complete) {
            answered.push_back(request.mFd);
        } else if (wrong || ended || now - request.mSince > kPendingLifetime) {
            close(request.mFd);
        } else {
            ++i;
            continue;
        }
        impl.mPending.erase(impl.mPending.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (answered.empty()) return;
    // Raised first, answered after, so that a later start that sees the answer knows the
    // window is up. Several requests at once raise once.
    if (impl.mOnRaise) impl.mOnRaise();
    for (int fd : answered) {
        send(fd, kRaiseAnswer, kRaiseAnswerSize, MSG_NOSIGNAL);
        close(fd);
    }
}

bool RaiseRunningCopy(const std::string& name) {
    std::string runtime = GetUserFolders().mRuntime;
    if (runtime.empty()) return false;
    sockaddr_un address{};
    std::string path;
    socklen_t size = RaiseAddress(runtime, name, address, path);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    std::string received;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
        send(fd, kRaiseRequest, kRaiseRequestSize, MSG_NOSIGNAL) == static_cast<ssize_t>(kRaiseRequestSize)) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRaiseAnswerWaitMs);
        while (received.size() < kRaiseAnswerSize) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd wait{fd, POLLIN, 0};
            int ready = poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) break;
            char buffer[8];
            ssize_t got = recv(fd, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            received.append(buffer, static_cast<size_t>(got));
        }
    }
    close(fd);
    return received == kRaiseAnswer;
}

}  // namespace os
