#pragma once
// The one folder listing: the loose-file lookup, the pack search, the save and game folders and
// the tools all read folders through it.

#include <string>
#include <vector>

namespace os {

enum class EntryKind { kFile, kFolder, kOther };

struct FolderEntry {
    std::string mName;                    // as on the file system
    EntryKind mKind = EntryKind::kOther;  // for a symbolic link, what it leads to (kOther: nothing)
    bool mIsLink = false;                 // the entry itself is a symbolic link
};

// The entries of the folder at `path` without "." and "..", sorted by the bytes of their
// names: 0, or the errno of the failure (and no entries).
int ListFolder(const std::string& path, std::vector<FolderEntry>& entries);

}  // namespace os
