#pragma once
// An open pack archive: a file read at positions counted from the archive's base offset (0 for
// a separate archive, the start of the appended pack for one inside the executable). Every
// read is checked against the file's length, so a position or size from a damaged directory
// can never read outside the archive.

#include <cstdint>
#include <span>
#include <string>

#include "platform/os/file.h"

class PackFile {
public:
    PackFile() = default;
    PackFile(const PackFile&) = delete;
    PackFile& operator=(const PackFile&) = delete;

    // Opens `path` read-only; false when it cannot be opened or is shorter than `baseOffset`.
    bool Open(const std::string& path, uint64_t baseOffset);
    bool IsOpen() const { return mFile.IsOpen(); }

    // Bytes from the base offset to the end of the file.
    uint64_t Length() const { return mLength; }
    // True when [pos, pos + size) lies inside the archive.
    bool Contains(uint64_t pos, uint64_t size) const { return pos <= mLength && size <= mLength - pos; }
    // Fills `out` from `pos`; false (nothing promised about `out`) when the range is not inside
    // the archive or the read comes up short.
    bool ReadAt(uint64_t pos, std::span<uint8_t> out);

private:
    os::File mFile;
    uint64_t mBase = 0;
    uint64_t mLength = 0;
};
