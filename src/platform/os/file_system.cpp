/*
 * Creates, replaces, copies, removes and compares files and folders through POSIX calls. Both
 * writers refuse a folder as destination and put the new content in place as the last step.
 * Failure is reported as false, except by MakeTemporaryFolder, which returns the errno.
 */
#include "platform/os/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/os/replacing_file.h"

namespace os {

bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty() || StatPath(path).mIsDirectory) return false;
    return ReplaceFile(path, bytes, KeptMode(path)) == 0;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    File source;
    if (source.Open(from, File::Access::kRead) != 0) return false;
    FileStatus status = source.Status();
    if (!status.mIsFile || to.empty() || StatPath(to).mIsDirectory) return false;
    ReplacingFile target;
    if (target.Open(to) != 0) return false;
    std::vector<uint8_t> buffer(1 << 16);
    const uint64_t size = static_cast<uint64_t>(status.mSize);
    // Copies the size seen at the start in pieces of at most 65536 bytes: 150000 bytes go as
    // 65536, 65536 and 18928. An empty source skips the loop and still commits an empty file.
    for (uint64_t at = 0; at < size;) {
        std::span<uint8_t> piece(buffer.data(), static_cast<size_t>(std::min<uint64_t>(buffer.size(), size - at)));
        if (source.ReadAt(at, piece) != 0 || target.Output().Write(piece) != 0) return false;
        at += piece.size();
    }
    return target.Commit(status.mMode) == 0;
}

bool MakeFolder(const std::string& path) {
    if (path.empty()) return false;
    if (mkdir(path.c_str(), 0777) == 0) return true;
    // EEXIST also comes when a plain file has the name, hence the second look. errno is tested
    // first, before StatPath can change it.
    return errno == EEXIST && StatPath(path).mIsDirectory;
}

bool RemoveFile(const std::string& path) { return !path.empty() && unlink(path.c_str()) == 0; }

bool RemoveFolder(const std::string& path) { return !path.empty() && rmdir(path.c_str()) == 0; }

int MakeTemporaryFolder(const std::string& prefix, std::string& path) {
    std::string pattern = prefix + "XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a buffer of our own; `path`
    // is untouched on failure.
    if (mkdtemp(pattern.data()) == nullptr) return errno;
    path = pattern;
    return 0;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first{}, second{};
    // Inode numbers are unique only within one device, so both are compared. stat follows links,
    // and a missing file equals nothing, not even itself.
    return !a.empty() && !b.empty() && stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace os
