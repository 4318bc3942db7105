#pragma once
// Turning one frame of an image set into pixels: the colour JPEG into a picture of its own size,
// then, when the set decodes alpha data, the greyscale JPEG into the alpha bytes.

#include <cstddef>
#include <string_view>

#include "graphics/codec/image_data.h"

struct ImageSet;

// Decodes frame `frame` (below the set's count) and, on success, gives `image` its size and
// pixels (the alpha flag and the GIF frames stay as they were). Three-component JPEGs become
// B, G, R with alpha 255, one-component JPEGs grey with alpha 255. Only a one-component alpha
// JPEG is used: its values become the alpha bytes of the part both pictures cover; any other
// alpha JPEG leaves the alpha at 255.
// 0 decoded; 1 when the colour JPEG did not decode (libjpeg gave up; no message, `image` keeps
// its picture); -1 after a report (a picture beyond the CG size limits, no memory), `image`
// unchanged.
int DecodeImageSetFrame(ImageData& image, const ImageSet& set, size_t frame, std::string_view name);
