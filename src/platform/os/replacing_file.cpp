#include "platform/os/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/os/folder_listing.h"
#include "platform/os/paths.h"

namespace os {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp";
// What mkostemp puts in place of its six X.
constexpr size_t kUniqueLength = 6;

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The folder's entry of the new name reaches the disk. A file system that cannot sync a
// folder says EINVAL; the file itself is on the disk then, which is all it can promise.
int SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    close(fd);
    return error;
}

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

ReplacingFile::~ReplacingFile() {
    if (mTemporary.empty()) return;
    mOutput.Close();
    unlink(mTemporary.c_str());
}

int ReplacingFile::Open(const std::string& path) {
    if (!mTemporary.empty()) return EBUSY;
    mPath = path;
    return mOutput.OpenTemporary(path + std::string(kTemporaryMark), mTemporary);
}

int ReplacingFile::Commit(unsigned mode) {
    if (mTemporary.empty()) return EBADF;
    // A file system without permission bits (a FAT stick) refuses the change; the file is
    // still written.
    mOutput.SetMode(mode);
    int error = mOutput.Sync();
    if (int closed = mOutput.Close(); error == 0) error = closed;
    if (error == 0 && std::rename(mTemporary.c_str(), mPath.c_str()) != 0) error = errno;
    if (error != 0) unlink(mTemporary.c_str());
    mTemporary.clear();
    if (error != 0) return error;
    return SyncFolder(FolderOf(mPath));
}

int ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, unsigned mode) {
    ReplacingFile file;
    if (int error = file.Open(path); error != 0) return error;
    if (int error = file.Output().Write(bytes); error != 0) return error;
    return file.Commit(mode);
}

unsigned KeptMode(const std::string& path) {
    FileStatus status = StatPath(path);
    return status.mExists ? status.mMode : 0644;
}

bool IsReplacementTemporary(std::string_view name) {
    if (name.size() <= kTemporaryMark.size() + kUniqueLength) return false;
    std::string_view unique = name.substr(name.size() - kUniqueLength);
    std::string_view mark = name.substr(name.size() - kUniqueLength - kTemporaryMark.size(), kTemporaryMark.size());
    if (mark != kTemporaryMark) return false;
    for (char c : unique)
        if (!IsLetterOrDigit(c)) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& folder, int64_t minimumAgeNs) {
    std::vector<FolderEntry> entries;
    if (ListFolder(folder, entries) != 0) return 0;
    const int64_t now = FileTimeNow();
    int removed = 0;
    for (const FolderEntry& entry : entries) {
        if (entry.mIsLink || entry.mKind != EntryKind::kFile || !IsReplacementTemporary(entry.mName)) continue;
        const std::string path = JoinPath(folder, entry.mName);
        FileStatus status = StatPath(path);
        if (!status.mIsFile || now - status.mWriteTime < minimumAgeNs) continue;
        if (unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace os
