#pragma once
// Files opened by the engine and the tools: one handle for positioned reads and writes, the
// read of a whole file with a bound its caller gives, and new files of unique names. Every
// operation answers 0 or the errno of its failure, so callers keep the system's own reasons.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace os {

struct FileStatus {
    bool mExists = false;
    bool mIsDirectory = false;
    bool mIsFile = false;    // a regular file
    int64_t mSize = 0;       // bytes of a regular file, else 0
    unsigned mMode = 0;      // permission bits
    int64_t mWriteTime = 0;  // last change, in nanoseconds since 1970 (the clock of FileTimeNow)
};
// What `path` names, following symbolic links; nothing exists for an empty path.
FileStatus StatPath(const std::string& path);
// The time on the clock that stamps the files, in nanoseconds since 1970.
int64_t FileTimeNow();

class File {
public:
    enum class Access {
        kRead,    // an existing file, read only (a pipe or device opens without waiting for a writer)
        kUpdate,  // an existing file, read and written in place
        kCreate,  // a file to write, created or emptied (readable and writable by everyone the umask allows)
    };

    constexpr File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept : mFd(other.mFd) { other.mFd = -1; }
    File& operator=(File&& other) noexcept;
    ~File();

    // Closes a file that was open before.
    int Open(const std::string& path, Access access);
    // A new file named `prefix` and six characters that make the name unique, open for
    // writing (readable and writable by us alone); its name goes into `path`.
    int OpenTemporary(const std::string& prefix, std::string& path);
    bool IsOpen() const { return mFd >= 0; }
    int Close();

    // Kind, size and permission bits of the open file as it is now.
    FileStatus Status() const;
    // Exactly `out.size()` bytes from `pos`; EIO when the file ends before.
    int ReadAt(uint64_t pos, std::span<uint8_t> out) const;
    // All of `bytes` at the file position, which moves past them.
    int Write(std::span<const uint8_t> bytes);
    // All of `bytes` at `pos`; the file position stays.
    int WriteAt(uint64_t pos, std::span<const uint8_t> bytes);
    int SetMode(unsigned mode);
    // Waits until the written bytes are on the disk.
    int Sync();

private:
    int mFd = -1;
};

// The whole regular file at `path`: EISDIR for a folder, EINVAL for any other kind (a device
// or a pipe), EFBIG when it holds more than `maxBytes`. `out` is empty after a failure. A failed allocation throws std::bad_alloc.
int ReadWholeFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& out);
// The same for a text file.
int ReadWholeFile(const std::string& path, uint64_t maxBytes, std::string& out);

// Why ReadWholeFile refused a file, for a message that names it: "it holds more than 4 MiB",
// "it is not a regular file", or the system's own text.
std::string ReadFailureText(int error, uint64_t maxBytes);

}  // namespace os
