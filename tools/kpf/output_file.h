#pragma once
// An output of the tools: an os::ReplacingFile whose failures come back as messages that name
// the destination, so a failed or interrupted run never leaves a half-written file.

#include <cstdint>
#include <span>
#include <string>

#include "platform/os/replacing_file.h"

class OutputFile {
public:
    // Creates the temporary file for `path`; false with a message in `error`.
    bool Open(const std::string& path, std::string& error);
    // The temporary file, to be written from its start.
    os::File& Output() { return mFile.Output(); }
    // Appends `bytes`; false with a message in `error`.
    bool Write(std::span<const uint8_t> bytes, std::string& error);
    // Sets the permission bits `mode`, forces the file to the disk and renames it to its
    // destination; false with a message in `error`.
    bool Commit(unsigned mode, std::string& error);

private:
    std::string mPath;
    os::ReplacingFile mFile;
};
