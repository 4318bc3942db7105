#pragma once
// A plain layer's image: loading a file into it, a mask layer's blue bytes as its alpha, and a
// new size.

#include <cstdint>
#include <string_view>

struct Layer;
struct ObjectNode;

// Empties the file name, then decodes the file (an empty name gives the empty image) and, on
// success, keeps its name. A failed load leaves the previous image as it was. 0, or -1 after a
// report.
int LoadLayerImage(Layer& layer, std::string_view fileName);

// Copies every pixel's blue byte of `mask` into the layer's alpha byte; the layer then has
// alpha. False (nothing copied) when the sizes differ.
bool ApplyMask(Layer& layer, const Layer& mask);

// The layer's image at width x height: the old image's top-left part over opaque black. The
// area is marked before and after. 0, or -1 after a report (the image stays as it was).
int ResizeLayerImage(ObjectNode* node, Layer& layer, int32_t width, int32_t height);
