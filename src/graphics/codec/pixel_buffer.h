#pragma once
// The picture every decoder, layer and effect works on: 32-bit pixels stored as the bytes
// B, G, R, A (straight alpha), rows top first, pitch exactly width * 4. Behind the image lie one
// spare row and four spare bytes, so that routines reading one pixel past a row or one row
// past the image (the smooth scaler, the 2x2 shrink) stay inside the allocation.

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kMaxImageWidth = 8192;

// w * 4 * h + w * 4 + 4 for a width w and height h; 0 when either is below 1 or the size does
// not fit the address space.
size_t PixelBufferBytes(int32_t width, int32_t height);

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    ~PixelBuffer();

    // Allocates a missing buffer or resizes this one in place for width x height. The image
    // bytes are left as they were (new bytes are undefined) except the spare bytes, which are
    // cleared. False when the size is invalid or memory is short; the buffer is then unchanged.
    bool Resize(int32_t width, int32_t height);
    void Free();

    uint8_t* Bytes() { return mBytes; }
    const uint8_t* Bytes() const { return mBytes; }
    // The allocation's size in bytes, the spare row and bytes included.
    size_t Size() const { return mSize; }
    explicit operator bool() const { return mBytes != nullptr; }

private:
    uint8_t* mBytes = nullptr;
    size_t mSize = 0;
};
