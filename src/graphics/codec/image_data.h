#pragma once
// What an image decoder writes: the size, the pixels, whether they carry alpha and, for GIF
// files, the frames. A layer holds one of these as its image.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/codec/pixel_buffer.h"

// One image of a GIF file.
struct GifFrame {
    int32_t mLeft = 0;
    int32_t mTop = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    uint8_t mDisposal = 0;          // bits 2..4 of the graphic control's packed byte
    uint8_t mTransparentFlag = 0;   // bit 0 of that byte
    uint16_t mDelay = 0;
    uint8_t mTransparentIndex = 0;
    uint16_t mLoopCount = 1;        // from the application extension, 1 without one
    std::array<uint8_t, 768> mPalette{};  // 256 entries of R, G, B
    std::vector<uint8_t> mIndices;        // width * height, rows top first, interlace resolved
};

inline constexpr size_t kGifFrameSlots = 8192;

struct GifFrameTable {
    std::array<std::unique_ptr<GifFrame>, kGifFrameSlots> mFrames;
    int32_t mCount = 0;  // frames of the last GIF loaded
};

struct ImageData {
    int32_t mWidth = 1;
    int32_t mHeight = 1;
    PixelBuffer mPixels;
    uint8_t mHasAlpha = 0;
    std::unique_ptr<GifFrameTable> mFrames;  // allocated at the first GIF loaded

    uint8_t* Row(int32_t y) { return mPixels.Bytes() + static_cast<size_t>(y) * static_cast<size_t>(mWidth) * 4; }
    const uint8_t* Row(int32_t y) const {
        return mPixels.Bytes() + static_cast<size_t>(y) * static_cast<size_t>(mWidth) * 4;
    }
    size_t ImageBytes() const { return static_cast<size_t>(mWidth) * 4 * static_cast<size_t>(mHeight); }
};
