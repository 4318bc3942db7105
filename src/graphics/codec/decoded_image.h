#pragma once
// The size rule and the pixel storage of decoded pictures, and the post-processing every
// decoded picture gets.

#include <cstdint>

#include "graphics/codec/decode_result.h"
#include "graphics/codec/image_data.h"

// Width and height both within 1..8192, else false with the refusal in `result`: a side above
// 8192 is report 100091; a side below 1 makes the file a damaged one, refused with the
// decoder's `damaged` number, or (when that is 0) left for the decoder to refuse.
bool CheckDecodedSize(int64_t width, int64_t height, int32_t damaged, DecodeResult& result);

// Resizes or allocates `buffer` for width x height (the PixelBuffer size rule). False, with the
// failure in `result`, for a width above 8192 (kTooWide) or when memory is short (kNoMemory).
bool AllocPixels(PixelBuffer& buffer, int32_t width, int32_t height, DecodeResult& result);

// Sets the image's size and allocates its pixels as AllocPixels does; null after a failure.
uint8_t* AllocDecodedImage(ImageData& image, int32_t width, int32_t height, DecodeResult& result);

// Every pixel whose alpha is 0 becomes 0x00808080, so fully transparent pixels carry a
// neutral colour.
void NormaliseTransparentPixels(ImageData& image);
