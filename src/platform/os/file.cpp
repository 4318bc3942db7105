/*
 * Wraps POSIX descriptors in a movable owner and builds bounded whole-file reads on top of it.
 * Positioned reads and all writes go through one loop that carries on after short counts and
 * interrupted calls, so a result of 0 means every byte was moved. Status queries by path and by
 * descriptor share one conversion. A whole-file read opens the file, checks kind and size on the
 * open descriptor, then allocates and reads.
 */
#include "platform/os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace os {
namespace {

// Times beyond the year 2262 do not fit and are held at the largest (or smallest) value.
int64_t Nanoseconds(const timespec& time) {
    int64_t nanoseconds = 0;
    if (__builtin_mul_overflow(static_cast<int64_t>(time.tv_sec), int64_t{1000000000}, &nanoseconds) ||
        __builtin_add_overflow(nanoseconds, static_cast<int64_t>(time.tv_nsec), &nanoseconds)) {
        return time.tv_sec < 0 ? std::numeric_limits<int64_t>::min() + 1 : std::numeric_limits<int64_t>::max();
    }
    return nanoseconds;
}

FileStatus StatusOf(const struct stat& info) {
    FileStatus status;
    status.mExists = true;
    status.mIsDirectory = S_ISDIR(info.st_mode);
    status.mIsFile = S_ISREG(info.st_mode);
    // The size stays 0 for other kinds, so a caller must check the kind before trusting it.
    if (status.mIsFile) status.mSize = static_cast<int64_t>(info.st_size);
    status.mMode = info.st_mode & 07777;
    status.mWriteTime = Nanoseconds(info.st_mtim);
    return status;
}

// Calls `call(done)`, a read or write of the bytes after the first `done`, until all `size`
// bytes are through: 0, or the errno of the failure (EIO when the file ends first).
template <typename Call>
int Transfer(size_t size, Call call) {
    // With size 100 and a first call that moves 60, the second call gets done = 60 and asks for
    // the remaining 40. A size of 0 makes no call and succeeds.
    size_t done = 0;
    while (done < size) {
        ssize_t n = call(done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Subtracting only after pos is known to be in range keeps the test itself from wrapping. A pos 10
// below the largest offset accepts a size of 10 and refuses 11.
bool FitsOffset(uint64_t pos, size_t size) {
    constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<off_t>::max());
    return pos <= kLargest && size <= kLargest - pos;
}

}  // namespace

FileStatus StatPath(const std::string& path) {
    struct stat info{};
    // Every stat failure, a denied permission included, reads as a path that does not exist.
    if (path.empty() || stat(path.c_str(), &info) != 0) return {};
    return StatusOf(info);
}

int64_t FileTimeNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

File::~File() { Close(); }

File& File::operator=(File&& other) noexcept {
    // Without this test, assigning a file to itself would close its descriptor.
    if (this != &other) {
        Close();
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

int File::Open(const std::string& path, Access access) {
    Close();
    int flags = O_CLOEXEC;
    switch (access) {
        // A named pipe would wait for a writer in open(); without waiting, the caller sees
        // what it opened and refuses anything but a regular file.
        case Access::kRead: flags |= O_RDONLY | O_NONBLOCK; break;
        case Access::kUpdate: flags |= O_RDWR; break;
        case Access::kCreate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    }
    mFd = open(path.c_str(), flags, 0666);
    // A failed open leaves mFd at -1, so the object counts as closed.
    return mFd >= 0 ? 0 : errno;
}

int File::OpenTemporary(const std::string& prefix, std::string& path) {
    Close();
    std::string pattern = prefix + "XXXXXX";
    // mkostemp writes the chosen name over the six X characters, so it needs a buffer of our own;
    // `path` changes only on success.
    mFd = mkostemp(pattern.data(), O_CLOEXEC);
    if (mFd < 0) return errno;
    path = pattern;
    return 0;
}

int File::Close() {
    if (mFd < 0) return 0;
    int result = close(mFd) == 0 ? 0 : errno;
    // The descriptor is forgotten even when close reports an error, because a second close could
    // hit a number already given to another file.
    mFd = -1;
    return result;
}

FileStatus File::Status() const {
    struct stat info{};
    if (mFd < 0 || fstat(mFd, &info) != 0) return {};
    return StatusOf(info);
}

int File::ReadAt(uint64_t pos, std::span<uint8_t> out) const {
    if (mFd < 0) return EBADF;
    if (!FitsOffset(pos, out.size())) return EINVAL;
    return Transfer(out.size(), [&](size_t done) {
        return pread(mFd, out.data() + done, out.size() - done, static_cast<off_t>(pos + done));
    });
}

// A failure midway leaves the bytes already written in place.
int File::Write(std::span<const uint8_t> bytes) {
    if (mFd < 0) return EBADF;
    return Transfer(bytes.size(), [&](size_t done) { return write(mFd, bytes.data() + done, bytes.size() - done); });
}

int File::WriteAt(uint64_t pos, std::span<const uint8_t> bytes) {
    if (mFd < 0) return EBADF;
    if (!FitsOffset(pos, bytes.size())) return EINVAL;
    return Transfer(bytes.size(), [&](size_t done) {
        return pwrite(mFd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(pos + done));
    });
}

int File::SetMode(unsigned mode) {
    if (mFd < 0) return EBADF;
    return fchmod(mFd, static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int File::Sync() {
    if (mFd < 0) return EBADF;
    return fsync(mFd) == 0 ? 0 : errno;
}

namespace {

template <typename Bytes>
int ReadWhole(const std::string& path, uint64_t maxBytes, Bytes& out) {
    out.clear();
    File file;
    if (int error = file.Open(path, File::Access::kRead); error != 0) return error;
    FileStatus status = file.Status();
    if (!status.mExists) return EIO;
    if (status.mIsDirectory) return EISDIR;
    if (!status.mIsFile) return EINVAL;
    // Checked before the resize, so an oversized file costs no allocation.
    if (static_cast<uint64_t>(status.mSize) > maxBytes) return EFBIG;
    out.resize(static_cast<size_t>(status.mSize));
    // A file that shrinks after the status call gives EIO; bytes added since then are not read.
    int error = file.ReadAt(0, std::span(reinterpret_cast<uint8_t*>(out.data()), out.size()));
    if (error != 0) out.clear();
    return error;
}

// A bound in the largest whole unit that states it: "4 MiB", "64 KiB", "100 bytes".
std::string BoundText(uint64_t bytes) {
    // 1572864 is no whole number of MiB, so it becomes "1536 KiB"; 1536 becomes "1536 bytes".
    if (bytes >= (uint64_t{1} << 20) && bytes % (uint64_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

int ReadWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& out) {
    return ReadWhole(path, maxBytes, out);
}

int ReadWholeFile(const std::string& path, uint64_t maxBytes, std::string& out) { return ReadWhole(path, maxBytes, out); }

// Pass the same bound as the failed read, since the EFBIG text quotes it.
std::string ReadFailureText(int error, uint64_t maxBytes) {
    switch (error) {
        case EFBIG: return "it holds more than " + BoundText(maxBytes);
        case EINVAL: return "it is not a regular file";
        case EISDIR: return "it is a folder";
        default: return std::strerror(error);
    }
}

}  // namespace os
