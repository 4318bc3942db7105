#pragma once
// File and folder operations the scripts ask for, on native paths (UTF-8, "/"). Every write
// goes through a ReplacingFile, so a failed copy or save never leaves half a file.

#include <cstdint>
#include <span>
#include <string>

#include "platform/os/file.h"

namespace os {

// Writes `bytes` as the file `path`, replacing it; a replaced file keeps its permission bits.
// False when it cannot be created or written.
bool WriteFileReplacing(const std::string& path, std::span<const uint8_t> bytes);
// Copies the regular file `from` to `to`, replacing `to`; the copy has the bits of `from`.
bool CopyFileReplacing(const std::string& from, const std::string& to);
// One folder; true when it exists afterwards.
bool MakeFolder(const std::string& path);
bool RemoveFile(const std::string& path);
// An empty folder.
bool RemoveFolder(const std::string& path);
// A new folder named `prefix` and six characters that make the name unique, for us alone; its
// name goes into `path`. 0, or the errno.
int MakeTemporaryFolder(const std::string& prefix, std::string& path);
// Whether both paths name the same file (one file under two names or links).
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace os
