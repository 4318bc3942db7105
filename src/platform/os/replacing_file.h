#pragma once
// The one way a file is replaced: its new bytes go to a temporary file in the same folder,
// which is forced to the disk and then renamed over the old file, and the folder is forced to
// the disk after the rename, so a power loss keeps the new name too. A failure at any step
// removes the temporary file and leaves the old file as it was, so a full disk, a crash or a
// refused write never leaves half a file. Saves, the file commands and the tools all write
// through it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/os/file.h"

namespace os {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();

    // Makes the temporary file for `path` (named after it): 0, or the errno.
    int Open(const std::string& path);
    // The temporary file, to be written from its start.
    File& Output() { return mOutput; }
    // Gives the file the permission bits `mode` (where the file system keeps them), forces it to
    // the disk, renames it over the destination and forces the folder to the disk: 0, or the
    // errno of the failed step.
    int Commit(unsigned mode);

private:
    std::string mPath;
    std::string mTemporary;
    File mOutput;
};

// Replaces the file at `path` with `bytes`: 0, or the errno of the failure.
int ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, unsigned mode);

// The permission bits a replacement of `path` keeps: those of the file there, else 0644.
unsigned KeptMode(const std::string& path);

// Whether `name` is a temporary file name of a replacement: "NAME.tmp" and six letters or
// digits.
bool IsReplacementTemporary(std::string_view name);
// Removes from `folder` the temporary files that replacements killed before their end left
// there (regular files of the names above, nothing else) once they have not changed for
// `minimumAgeNs`, so a replacement still running in another program keeps its file. The
// number removed.
int RemoveStaleTemporaries(const std::string& folder, int64_t minimumAgeNs);

}  // namespace os
