/*
 * Builds the images that drawing operations produce and installs them in a layer. An operation
 * fills a separate ImageData through AllocResultImage or CopyImageData and then hands it over with
 * PlaceImage, so a failed allocation leaves the layer's image as it was.
 */
#include "graphics/draw/draw_results.h"

#include <cstring>
#include <utility>

#include "graphics/draw/draw_call.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"

Layer& ResultLayer(const DrawCall& call) { return call.Dest() != nullptr ? *call.Dest() : *call.mSource; }

ObjectNode* ResultNode(const DrawCall& call) { return call.Dest() != nullptr ? call.DestNode() : call.mSourceNode; }

bool AllocResultImage(ImageData& into, int32_t width, int32_t height, std::string_view name) {
    PixelBuffer pixels;
    if (AllocImagePixels(pixels, width, height, name) == nullptr) return false;
    // The alpha flag is not set here; callers set it before they install the image.
    into.mPixels = std::move(pixels);
    into.mWidth = width;
    into.mHeight = height;
    return true;
}

void PlaceImage(ObjectNode* node, Layer& layer, ImageData&& image) {
    // The size may change below, so the old area and the new one are each marked.
    MarkAreaInParent(node);
    layer.mImage.mPixels = std::move(image.mPixels);
    layer.mImage.mWidth = image.mWidth;
    layer.mImage.mHeight = image.mHeight;
    layer.mImage.mHasAlpha = image.mHasAlpha;
    MarkAreaInParent(node);
}

bool CopyImageData(const ImageData& from, ImageData& into, std::string_view name) {
    if (!from.mPixels) {
        // A source without pixels still passes on its size and flag, and this counts as success.
        into.mPixels.Free();
        into.mWidth = from.mWidth;
        into.mHeight = from.mHeight;
        into.mHasAlpha = from.mHasAlpha;
        return true;
    }
    if (!AllocResultImage(into, from.mWidth, from.mHeight, name)) return false;
    std::memcpy(into.mPixels.Bytes(), from.mPixels.Bytes(), from.ImageBytes());
    into.mHasAlpha = from.mHasAlpha;
    return true;
}
