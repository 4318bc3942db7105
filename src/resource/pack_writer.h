#pragma once
// Writing pack archives (kpf create, ksasm --pack, test fixtures). The directory size follows
// from the names alone, so the writer puts the header first, fills in the entries one at a
// time (only one entry's bytes in memory) and writes the directory last.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/os/file.h"

inline constexpr uint32_t kPackWriterDefaultVersion = 234;

struct PackSource {
    std::string mName;  // the plain entry name: lower case, backslashes, at most 255 bytes
    uint8_t mType = 0;  // file type code
    bool mCompress = true;
    // Supplies the entry's bytes; false with a message in `error` when they cannot be read.
    std::function<bool(std::vector<uint8_t>& bytes, std::string& error)> mLoad;
};

struct PackWriterOptions {
    uint32_t mVersion = kPackWriterDefaultVersion;
    int mLevel = 6;        // zlib compression level
    bool mRepair = false;  // write a repair block after each entry
};

// Writes the archive to `out` (positioned at its start; the directory is filled in last at its
// place after the header). False with a message in `error`.
bool WritePackArchive(os::File& out, std::span<const PackSource> sources, const PackWriterOptions& options,
                      std::string& error);

// A source whose bytes are already in memory.
PackSource MemoryPackSource(std::string name, std::vector<uint8_t> bytes, bool compress);
