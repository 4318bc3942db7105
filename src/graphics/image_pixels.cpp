/*
 * Connects the codec's pixel allocation and size check to the engine's error reports: the codec
 * call fills a DecodeResult, and on failure its notes are reported under the caller's name.
 */
#include "graphics/image_pixels.h"

#include "core/error_report.h"
#include "graphics/codec/decoded_image.h"
#include "graphics/decode_reports.h"
#include "graphics/primitive_table.h"

uint8_t* AllocImagePixels(PixelBuffer& buffer, int32_t width, int32_t height, std::string_view name) {
    DecodeResult result;
    if (AllocPixels(buffer, width, height, result)) return buffer.Bytes();
    ReportDecodeNotes(result, name);
    return nullptr;
}

// The size is stored before the allocation, so after a null return the image already carries the
// new dimensions without usable pixels for them.
uint8_t* AllocImage(ImageData& image, int32_t width, int32_t height, std::string_view name) {
    image.mWidth = width;
    image.mHeight = height;
    return AllocImagePixels(image.mPixels, width, height, name);
}

bool MakeEmptyImage(ImageData& image) {
    if (!AllocImage(image, 1, 1, {})) return false;
    ClearBytes(image.mPixels.Bytes(), 4);
    image.mHasAlpha = 0;
    NormaliseTransparentPixels(image);
    return true;
}

bool CheckImageSize(int64_t width, int64_t height, std::string_view name, int32_t damaged) {
    DecodeResult result;
    if (CheckDecodedSize(width, height, damaged, result)) return true;
    ReportDecodeNotes(result, name);
    return false;
}
