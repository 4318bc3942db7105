/*
 * Reads a folder in one pass, sorts out what each entry is, and returns the list ordered by name.
 * ListFolder drives the loop and EntryOf classifies one entry, calling stat only where the
 * directory record is not enough.
 */
#include "platform/os/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace os {
namespace {

EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::kFile;
    if (S_ISDIR(mode)) return EntryKind::kFolder;
    return EntryKind::kOther;
}

// The folder tells most kinds itself; a link, or a file system that does not say, needs a look.
FolderEntry EntryOf(DIR* dir, const dirent& item) {
    FolderEntry entry;
    entry.mName = item.d_name;
    struct stat info{};
    switch (item.d_type) {
        case DT_REG: entry.mKind = EntryKind::kFile; return entry;
        case DT_DIR: entry.mKind = EntryKind::kFolder; return entry;
        case DT_LNK: entry.mIsLink = true; break;
        case DT_UNKNOWN:
            // Looks at the entry itself, not its destination; the call after the switch follows
            // the link to find the kind.
            entry.mIsLink = fstatat(dirfd(dir), item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
            break;
        default: return entry;
    }
    // A link that leads nowhere fails here and keeps kOther.
    if (fstatat(dirfd(dir), item.d_name, &info, 0) == 0) entry.mKind = KindOf(info.st_mode);
    return entry;
}

}  // namespace

int ListFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return errno;
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart. It
        // is cleared on each pass because EntryOf may have left an error behind, for instance from
        // a dangling link.
        errno = 0;
        dirent* item = readdir(dir);
        if (item == nullptr) {
            error = errno;
            break;
        }
        if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0) continue;
        entries.push_back(EntryOf(dir, *item));
    }
    closedir(dir);
    if (error != 0) {
        entries.clear();
        return error;
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.mName < b.mName; });
    return 0;
}

}  // namespace os
