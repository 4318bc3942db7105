#pragma once
// File and folder operations the scripts ask for, on native paths (UTF-8, "/"). Every write
// goes to a temporary file in the same folder that is renamed over the target, so a failed copy
// or save never leaves half a file.

#include <cstdint>
#include <span>
#include <string>

namespace os {

struct FileStatus {
    bool mExists = false;
    bool mIsDirectory = false;
    int64_t mSize = 0;  // bytes of a regular file, else 0
};
FileStatus StatPath(const std::string& path);

// Writes `bytes` as the file `path`, replacing it. False when it cannot be created or written.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);
// Copies the regular file `from` to `to`, replacing `to`.
bool CopyFileReplacing(const std::string& from, const std::string& to);
// One folder; true when it exists afterwards.
bool MakeFolder(const std::string& path);
bool RemoveFile(const std::string& path);
// An empty folder.
bool RemoveFolder(const std::string& path);

}  // namespace os
