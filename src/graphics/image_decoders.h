#pragma once
// The decoders of the image kinds. Each takes the whole file in memory and the name it was
// found under (for reports), writes the image and returns 0, or -1 after reporting.

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/image_data.h"

using ImageDecoderFn = int (*)(ImageData& image, std::span<const uint8_t> file, std::string_view name);

int DecodeBmp(ImageData& image, std::span<const uint8_t> file, std::string_view name);
int DecodePng(ImageData& image, std::span<const uint8_t> file, std::string_view name);
int DecodeJpeg(ImageData& image, std::span<const uint8_t> file, std::string_view name);
int DecodeGif(ImageData& image, std::span<const uint8_t> file, std::string_view name);
int DecodePsd(ImageData& image, std::span<const uint8_t> file, std::string_view name);
int DecodeKcg(ImageData& image, std::span<const uint8_t> file, std::string_view name);
// A character model: without the model library, which this system does not have, the layer
// shows a transparent 2 x 2 placeholder with the alpha flag set.
int DecodeModelPlaceholder(ImageData& image, std::span<const uint8_t> file, std::string_view name);

// Width and height both within 1..8192. A side above 8192 is error 100091 naming the file; a side
// below 1 makes the file a damaged one, reported as the decoder's `damaged` number naming the
// file, or left to the caller when that is 0.
bool CheckImageSize(int64_t width, int64_t height, std::string_view name, int32_t damaged);
