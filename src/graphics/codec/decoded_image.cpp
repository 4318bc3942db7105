/*
 * Checks picture sizes, allocates pixels and neutralises transparent colours for the decoders.
 * Failures go into the caller's DecodeResult along with a false or null return, so a caller can
 * return that result at once.
 */
#include "graphics/codec/decoded_image.h"

#include <cstring>

bool CheckDecodedSize(int64_t width, int64_t height, int32_t damaged, DecodeResult& result) {
    // The upper limit is tested first, so a width of 9000 with a height of 0 gives 100091, not the
    // damaged number.
    if (width > kMaxImageWidth || height > kMaxImageWidth) {
        result.Refuse(100091);
        return false;
    }
    if (width >= 1 && height >= 1) return true;
    if (damaged != 0) result.Refuse(damaged);
    else result.mOk = false;
    return false;
}

bool AllocPixels(PixelBuffer& buffer, int32_t width, int32_t height, DecodeResult& result) {
    if (width > kMaxImageWidth) {
        result.Fail({DecodeNoteKind::kTooWide, 0, width, height});
        return false;
    }
    if (!buffer.Resize(width, height)) {
        result.Fail({DecodeNoteKind::kNoMemory, 0, width, height});
        return false;
    }
    return true;
}

uint8_t* AllocDecodedImage(ImageData& image, int32_t width, int32_t height, DecodeResult& result) {
    // The size is stored before the allocation, so it has changed even when null is returned.
    image.mWidth = width;
    image.mHeight = height;
    return AllocPixels(image.mPixels, width, height, result) ? image.mPixels.Bytes() : nullptr;
}

void NormaliseTransparentPixels(ImageData& image) {
    if (!image.mPixels) return;
    uint8_t* p = image.mPixels.Bytes();
    const size_t bytes = image.ImageBytes();
    static constexpr uint8_t kNeutral[4] = {0x80, 0x80, 0x80, 0x00};
    for (size_t i = 0; i < bytes; i += 4)
        if (p[i + 3] == 0) std::memcpy(p + i, kNeutral, 4);
}
