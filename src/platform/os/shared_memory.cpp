/*
 * Creates, maps and releases the blocks two processes exchange data through. Create and Open put
 * their descriptor into a SharedMemory object at once, so when a later step fails and they return
 * nothing, the destructor releases what was obtained. Create alone records the name, so the
 * destructor of an opened block leaves the name in place. Load32 and Store32 are the synchronised
 * words inside the otherwise plain shared bytes.
 */
#include "platform/os/shared_memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cerrno>

namespace os {
namespace {

// Takes 2 to 249 characters: "/a" passes, while "/", "a" and "/a/b" are refused.
bool ValidName(const std::string& name) {
    return name.size() > 1 && name.size() < 250 && name[0] == '/' && name.find('/', 1) == std::string::npos;
}

// Reversing bytes twice gives the value back, so Store32 uses the same function for the way out.
uint32_t FromLittleEndian(uint32_t value) {
    if constexpr (std::endian::native == std::endian::little) return value;
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// Removes a block of this user that holds `name`; false when the name belongs to someone
// else (another user's block, or anything that is not a plain block).
bool RemoveStaleBlock(const std::string& name) {
    int fd = shm_open(name.c_str(), O_RDONLY, 0);
    if (fd < 0) return errno == ENOENT;  // gone meanwhile: the name is free again
    struct stat info {};
    const bool ours = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
    close(fd);
    if (!ours) return false;
    return shm_unlink(name.c_str()) == 0 || errno == ENOENT;
}

// A new block of `size` bytes under `name`, or -1.
int CreateBlock(const std::string& name, size_t size) {
    int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    // The second attempt keeps O_EXCL, so if another process takes the freed name in between, this
    // one fails instead of sharing that block.
    if (fd < 0 && errno == EEXIST && RemoveStaleBlock(name)) fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return -1;
    // The creation mode passes through the umask, which may narrow it but never widens it;
    // the block is set to exactly owner-only all the same.
    if (fchmod(fd, 0600) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        shm_unlink(name.c_str());
        return -1;
    }
    return fd;
}

uint8_t* MapBlock(int fd, size_t size) {
    // MAP_SHARED makes writes reach the other process. MAP_FAILED is not a null pointer, so it is
    // turned into one for the callers' checks.
    void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    return bytes == MAP_FAILED ? nullptr : static_cast<uint8_t*>(bytes);
}

}  // namespace

SharedMemory::~SharedMemory() {
    if (mBytes != nullptr) munmap(mBytes, mSize);
    if (mFd >= 0) close(mFd);
    RemoveName();
}

std::unique_ptr<SharedMemory> SharedMemory::Create(const std::string& name, size_t size) {
    if (!ValidName(name) || size == 0 || size > static_cast<size_t>(INT64_MAX)) return nullptr;
    const int fd = CreateBlock(name, size);
    if (fd < 0) return nullptr;
    std::unique_ptr<SharedMemory> block(new SharedMemory);
    // Recorded before the mapping, so a failed mapping removes the name as well.
    block->mName = name;
    block->mFd = fd;
    block->mSize = size;
    block->mBytes = MapBlock(fd, size);
    if (block->mBytes == nullptr) return nullptr;
    return block;
}

std::unique_ptr<SharedMemory> SharedMemory::Open(const std::string& name) {
    if (!ValidName(name)) return nullptr;
    const int fd = shm_open(name.c_str(), O_RDWR, 0);
    if (fd < 0) return nullptr;
    std::unique_ptr<SharedMemory> block(new SharedMemory);
    block->mFd = fd;
    struct stat info {};
    // One permission bit for group or others is enough to refuse: 0600 passes, 0640 does not.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0 ||
        info.st_size <= 0)
        return nullptr;
    block->mSize = static_cast<size_t>(info.st_size);
    block->mBytes = MapBlock(fd, block->mSize);
    if (block->mBytes == nullptr) return nullptr;
    return block;
}

int32_t SharedMemory::Load32(size_t offset) const {
    if (offset % 4 != 0 || offset + 4 > mSize) return 0;
    // The mapping starts on a page boundary, so an offset that is a multiple of 4 gives the
    // alignment atomic_ref needs.
    auto& word = *reinterpret_cast<uint32_t*>(mBytes + offset);
    return static_cast<int32_t>(FromLittleEndian(std::atomic_ref<uint32_t>(word).load(std::memory_order_acquire)));
}

void SharedMemory::Store32(size_t offset, int32_t value) {
    if (offset % 4 != 0 || offset + 4 > mSize) return;
    auto& word = *reinterpret_cast<uint32_t*>(mBytes + offset);
    // The release store pairs with the acquire load in Load32, so data must be written before the
    // flag that announces it.
    std::atomic_ref<uint32_t>(word).store(FromLittleEndian(static_cast<uint32_t>(value)), std::memory_order_release);
}

bool SharedMemory::SizeUnchanged() const {
    struct stat info {};
    return fstat(mFd, &info) == 0 && info.st_size >= 0 && static_cast<size_t>(info.st_size) == mSize;
}

void SharedMemory::RemoveName() {
    if (mName.empty()) return;
    shm_unlink(mName.c_str());
    // A second call, the destructor's included, then does nothing and cannot unlink a newer block
    // of the same name.
    mName.clear();
}

}  // namespace os
