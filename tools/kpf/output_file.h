#pragma once
// An output written to a temporary file beside its destination and renamed over it only when
// complete, so a failed or interrupted run never leaves a half-written file.

#include <cstdio>
#include <string>

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~OutputFile();

    // Creates the temporary file for `path`; false with a message in `error`.
    bool Open(const std::string& path, std::string& error);
    std::FILE* Stream() { return mStream; }
    // Flushes, sets the permission bits `mode`, and renames the file to its destination.
    bool Commit(unsigned mode, std::string& error);

private:
    std::string mPath;
    std::string mTemporary;
    std::FILE* mStream = nullptr;
};
