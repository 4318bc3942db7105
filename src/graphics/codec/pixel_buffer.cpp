/*
 * Holds a picture's memory as one block from the C allocator, which Resize makes or resizes and
 * Free gives back. A move empties its source, so two objects never free the same block.
 */
#include "graphics/codec/pixel_buffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

size_t PixelBufferBytes(int32_t width, int32_t height) {
    if (width < 1 || height < 1) return 0;
    const uint64_t row = static_cast<uint64_t>(width) * 4;
    const uint64_t h = static_cast<uint64_t>(height);
    if (h > (std::numeric_limits<size_t>::max() - row - 4) / row) return 0;
    // For 2 x 3 pixels a row is 8 bytes, giving 24 + 8 + 4 = 36.
    return static_cast<size_t>(row * h + row + 4);
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : mBytes(std::exchange(other.mBytes, nullptr)), mSize(std::exchange(other.mSize, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
        Free();
        mBytes = std::exchange(other.mBytes, nullptr);
        mSize = std::exchange(other.mSize, 0);
    }
    return *this;
}

PixelBuffer::~PixelBuffer() { Free(); }

bool PixelBuffer::Resize(int32_t width, int32_t height) {
    const size_t size = PixelBufferBytes(width, height);
    if (size == 0) return false;
    // On failure realloc keeps the old block, hence the test before mBytes changes. On success the
    // block may have moved, so pointers taken earlier are stale.
    void* bytes = std::realloc(mBytes, size);
    if (!bytes) return false;
    mBytes = static_cast<uint8_t*>(bytes);
    mSize = size;
    const size_t image = static_cast<size_t>(width) * 4 * static_cast<size_t>(height);
    std::memset(mBytes + image, 0, size - image);
    return true;
}

void PixelBuffer::Free() {
    std::free(mBytes);
    mBytes = nullptr;
    mSize = 0;
}
