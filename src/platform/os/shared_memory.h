#pragma once
// Named shared memory between two processes of one user (POSIX shm_open). A block is readable
// and writable by its owner only. The process that creates a block owns its name and removes
// it again when the block is released, so nothing is left behind after an exchange; a block
// of the same name that a crashed run left behind is replaced, one of another user refused.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace os {

class SharedMemory {
public:
    ~SharedMemory();
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // Creates the block `name` (a leading "/" and no other) of `size` bytes (at least 1),
    // filled with zeros, mode 0600. A block of that name that belongs to this user is taken
    // for a stale one and replaced, so callers that may race for a name must serialise their
    // exchanges. Nothing when another user holds the name or the block cannot be made.
    static std::unique_ptr<SharedMemory> Create(const std::string& name, size_t size);

    // Opens the block `name` that another process of this user created, mapped at its whole
    // size. Nothing when it does not exist, belongs to another user, or others may open it.
    static std::unique_ptr<SharedMemory> Open(const std::string& name);

    std::span<uint8_t> Bytes() { return {mBytes, mSize}; }
    std::span<const uint8_t> Bytes() const { return {mBytes, mSize}; }
    size_t Size() const { return mSize; }

    // Little-endian int32 at a multiple of 4 inside the block, as flags the other process
    // polls: a load sees everything the other side wrote before its store. An offset outside
    // the block reads 0 and writes nothing.
    int32_t Load32(size_t offset) const;
    void Store32(size_t offset, int32_t value);

    // False once the block no longer has the size it was mapped with (the other process cut
    // it), when reading its last pages would fault.
    bool SizeUnchanged() const;

    // Removes the name now (only for a block this process created); the mapping stays.
    void RemoveName();

private:
    SharedMemory() = default;
    std::string mName;  // set while this process still owns the name
    int mFd = -1;
    uint8_t* mBytes = nullptr;
    size_t mSize = 0;
};

}  // namespace os
