#pragma once
// The pixel storage of pictures the engine makes itself (layers, groups, effects, image sets),
// with the engine's reports when it fails.

#include <cstdint>
#include <string_view>

#include "graphics/codec/image_data.h"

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

// Width and height both within 1..8192. A side above 8192 is error 100091 naming the file; a side
// below 1 makes the file a damaged one, reported as the caller's `damaged` number naming the
// file, or left to the caller when that is 0.
bool CheckImageSize(int64_t width, int64_t height, std::string_view name, int32_t damaged);
