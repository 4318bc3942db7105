/*
 * Wraps POSIX file calls and reports failure as false or a default status. Both replacing writers
 * take the same path: `OpenTemporaryBeside` creates the file, `WriteAll` fills it, and
 * `FinishTemporary` takes over the descriptor, closing it whether or not the write succeeded. No
 * state is kept between calls.
 */
#include "platform/os/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace os {
namespace {

// Writes all of `size` bytes, going on after interruptions and short writes.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t put = write(fd, data, size);
        if (put < 0 && errno == EINTR) continue;
        // A short write only advances the pointer: 100 bytes with 60 taken leaves 40 for the next
        // round.
        if (put <= 0) return false;
        data += put;
        size -= static_cast<size_t>(put);
    }
    return true;
}

// A new temporary file beside `path`; -1 when the folder cannot take one.
int OpenTemporaryBeside(const std::string& path, std::string& temporary) {
    temporary = path + ".tmpXXXXXX";
    // `mkostemp` overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> pattern(temporary.begin(), temporary.end());
    pattern.push_back('\0');
    int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) temporary.assign(pattern.data());
    return fd;
}

// Closes the temporary file and renames it over `path`, or removes it after a failure.
bool FinishTemporary(int fd, const std::string& temporary, const std::string& path, bool written, mode_t mode) {
    // `mkostemp` creates the file with mode 0600, so the wanted mode is set here. Syncing before
    // the rename puts the contents on disk before the name points at them.
    if (written) written = fchmod(fd, mode) == 0 && fsync(fd) == 0;
    // Closed even after a failure; an error reported only at close also stops the rename.
    if (close(fd) != 0) written = false;
    if (written && rename(temporary.c_str(), path.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

// A replaced file keeps its permissions; a new one is readable by everyone, written by us.
mode_t ModeFor(const std::string& path) {
    struct stat info{};
    // The mask drops the file type bits: 0100755 becomes 0755.
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
}

}  // namespace

FileStatus StatPath(const std::string& path) {
    FileStatus status;
    struct stat info{};
    if (path.empty() || stat(path.c_str(), &info) != 0) return status;
    status.mExists = true;
    status.mIsDirectory = S_ISDIR(info.st_mode);
    if (S_ISREG(info.st_mode)) status.mSize = static_cast<int64_t>(info.st_size);
    return status;
}

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty() || StatPath(path).mIsDirectory) return false;
    std::string temporary;
    int fd = OpenTemporaryBeside(path, temporary);
    if (fd < 0) return false;
    return FinishTemporary(fd, temporary, path, WriteAll(fd, bytes.data(), bytes.size()), ModeFor(path));
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    struct stat info{};
    // Opening a folder read-only succeeds, so the type is checked on the open descriptor.
    if (fstat(source, &info) != 0 || !S_ISREG(info.st_mode) || to.empty() || StatPath(to).mIsDirectory) {
        close(source);
        return false;
    }
    std::string temporary;
    int target = OpenTemporaryBeside(to, temporary);
    if (target < 0) {
        close(source);
        return false;
    }
    bool copied = true;
    std::vector<uint8_t> buffer(1 << 16);
    for (;;) {
        ssize_t got = read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        // An error spoils the copy, while 0 is the normal end of file; both leave the loop.
        if (got < 0) copied = false;
        if (got <= 0) break;
        if (!WriteAll(target, buffer.data(), static_cast<size_t>(got))) {
            copied = false;
            break;
        }
    }
    close(source);
    return FinishTemporary(target, temporary, to, copied, info.st_mode & 07777);
}

bool MakeFolder(const std::string& path) {
    if (path.empty()) return false;
    if (mkdir(path.c_str(), 0777) == 0) return true;
    // An existing folder counts as success, an existing file does not. A missing parent fails, as
    // `mkdir` makes one level only.
    return errno == EEXIST && StatPath(path).mIsDirectory;
}

// `unlink` removes a symbolic link itself, not its target.
bool RemoveFile(const std::string& path) { return !path.empty() && unlink(path.c_str()) == 0; }

bool RemoveFolder(const std::string& path) { return !path.empty() && rmdir(path.c_str()) == 0; }

}  // namespace os
