#pragma once
// The decoders of the image kinds. Each takes the whole file in memory, writes the picture and
// answers what became of it (graphics/codec/decode_result.h); the caller reports.

#include <cstdint>
#include <span>

#include "graphics/codec/decode_result.h"
#include "graphics/codec/image_data.h"

DecodeResult DecodeBmp(ImageData& image, std::span<const uint8_t> file);
DecodeResult DecodePng(ImageData& image, std::span<const uint8_t> file);
DecodeResult DecodeJpeg(ImageData& image, std::span<const uint8_t> file);
DecodeResult DecodeGif(ImageData& image, std::span<const uint8_t> file);

// Runs work(params, 0) and work(params, 1) at the same time, one on each of two threads, and
// returns when both are done; false, having run nothing, when it has no two threads to give.
using RunTwoAtOnce = bool (*)(void (*work)(void* params, int32_t part), void* params);

// KCG files inflate their two streams through `runTwo` when one is given, else one after the
// other on the calling thread; the pixels are the same either way.
DecodeResult DecodeKcg(ImageData& image, std::span<const uint8_t> file, RunTwoAtOnce runTwo = nullptr);

// The whole BMP file a screen-saver build shows as its preview: the plain forms such a file
// has (24 or 32 bits, uncompressed, either row order, sides up to 16384), every pixel opaque.
// False when the bytes are not such a file or are cut short.
bool DecodeBmpPicture(ImageData& image, std::span<const uint8_t> file);
