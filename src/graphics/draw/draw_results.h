#pragma once
// Where the result of a drawing operation goes: a new image for a layer, a copy of a layer's
// image, and the marks a changed layer gets before and after.

#include <cstdint>
#include <string_view>

#include "graphics/codec/image_data.h"

struct DrawCall;
struct Layer;
struct ObjectNode;

// The layer that receives a result: the destination when one is given, else the source.
Layer& ResultLayer(const DrawCall& call);
ObjectNode* ResultNode(const DrawCall& call);

// A new width x height image for `into` (its pixels undefined); false after the size or
// memory report, `into` untouched.
bool AllocResultImage(ImageData& into, int32_t width, int32_t height, std::string_view name);

// The layer takes `image` (size, pixels, alpha flag), marked before and after; the GIF frames
// stay the layer's.
void PlaceImage(ObjectNode* node, Layer& layer, ImageData&& image);

// A copy of the whole image (size, pixels and alpha flag) for `into`; false after a report.
bool CopyImageData(const ImageData& from, ImageData& into, std::string_view name);

// Pixel (x, y) of an image.
inline uint8_t* PixelAt(ImageData& image, int32_t x, int32_t y) { return image.Row(y) + static_cast<size_t>(x) * 4; }
inline const uint8_t* PixelAt(const ImageData& image, int32_t x, int32_t y) {
    return image.Row(y) + static_cast<size_t>(x) * 4;
}
