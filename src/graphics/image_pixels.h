#pragma once
// The pixel storage of decoded images and the post-processing every decoded image gets.

#include <cstdint>
#include <string_view>

#include "graphics/image_data.h"

// Resizes or allocates `buffer` for width x height (the PixelBuffer size rule) and returns its
// bytes, or null after the message and the report: a width above 8192 shows
// "ＣＧサイズが大きすぎます。X=%d, Y=%d" and reports 100010; a failed allocation shows
// "メモリ確保エラーです。[%s](%d, %d)" and reports 104030 with the name (100010 without one).
uint8_t* AllocImagePixels(PixelBuffer& buffer, int32_t width, int32_t height, std::string_view name);

// Sets the image's size and allocates its pixels as AllocImagePixels does.
uint8_t* AllocImage(ImageData& image, int32_t width, int32_t height, std::string_view name);

// A 1 x 1 image whose one pixel is transparent (0x00808080 once normalised), no alpha flag.
// False after a reported allocation failure.
bool MakeEmptyImage(ImageData& image);

// Every pixel whose alpha is 0 becomes 0x00808080, so fully transparent pixels carry a
// neutral colour.
void NormaliseTransparentPixels(ImageData& image);
