/*
 * Replaces or alters the pixels of a plain layer: by loading a file, by taking alpha from a mask,
 * or by changing the size. Loading and resizing build the new pixels aside and move them in only
 * after success, so a failure keeps the old picture. The mask works in place on the existing
 * pixels.
 */
#include "graphics/layers/layer_image.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/frame_clock.h"
#include "graphics/image_decode.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/models/model_layer.h"
#include "graphics/primitive_table.h"

namespace {

// Passed to the decoder as an opaque context. The callback uses it to reach the layer and to tell
// LoadLayerImage which kind of file it met.
struct ModelLoad {
    Layer* mLayer;
    bool mModel = false;  // the file was a character model
};

int LoadModelFile(void* context, ImageData& image, std::span<const uint8_t> file, std::string_view name) {
    auto* load = static_cast<ModelLoad*>(context);
    load->mModel = true;
    return LoadModelLayer(*load->mLayer, image, file, name);
}

}  // namespace

int LoadLayerImage(Layer& layer, std::string_view fileName) {
    // The name is cleared before anything can fail, so after a failed load the old picture stays
    // but its name is empty. For the same reason `fileName` must not be a view of layer.mFileName.
    layer.mFileName.clear();
    if (!LayerNameFits(fileName)) return -1;
    // Decoding goes into a fresh image, so a file that fails half way leaves the old one whole;
    // the GIF frame table is handed over and back.
    ImageData loaded;
    loaded.mFrames = std::move(layer.mImage.mFrames);
    ModelLoad load{&layer};
    int result = fileName.empty() ? (MakeEmptyImage(loaded) ? 0 : -1)
                                  : DecodeImageFile(loaded, fileName, {&LoadModelFile, &load});
    if (result != 0) {
        layer.mImage.mFrames = std::move(loaded.mFrames);
        return -1;
    }
    // A picture in place of a model ends the model.
    if (!load.mModel) ReleaseModel(layer);
    layer.mImage = std::move(loaded);
    layer.mFileName.assign(fileName);
    ResetFrameClock();
    return 0;
}

bool ApplyMask(Layer& layer, const Layer& mask) {
    if (mask.Width() != layer.Width() || mask.Height() != layer.Height()) return false;
    // Equal sizes without pixels on either side count as success, with nothing to copy.
    if (!layer.HasPixels() || !mask.HasPixels()) return true;
    uint8_t* p = layer.mImage.mPixels.Bytes();
    const uint8_t* m = mask.mImage.mPixels.Bytes();
    const size_t bytes = layer.mImage.ImageBytes();
    // Pixels are four bytes with blue first and alpha last: for the second pixel, i is 4 and m[4]
    // goes to p[7]. Colour bytes stay untouched.
    for (size_t i = 0; i < bytes; i += 4) p[i + 3] = m[i];
    layer.mImage.mHasAlpha = 1;
    return true;
}

int ResizeLayerImage(ObjectNode* node, Layer& layer, int32_t width, int32_t height) {
    MarkAreaInParent(node);
    PixelBuffer resized;
    if (AllocImagePixels(resized, width, height, layer.mFileName) == nullptr) return -1;
    const size_t pitch = static_cast<size_t>(width) * 4;
    FillPixels(resized.Bytes(), pitch * static_cast<size_t>(height), 0xFF000000u);
    if (layer.HasPixels()) {
        const size_t oldPitch = static_cast<size_t>(layer.Width()) * 4;
        // Only the overlap is copied. Going from 100x50 to 80x60, the pitches are 400 and 320, so
        // 50 rows of 320 bytes are copied and the last 10 rows stay black.
        const size_t rowBytes = std::min(pitch, oldPitch);
        const int32_t rows = std::min(height, layer.Height());
        for (int32_t y = 0; y < rows; ++y)
            std::memcpy(resized.Bytes() + static_cast<size_t>(y) * pitch,
                        layer.mImage.mPixels.Bytes() + static_cast<size_t>(y) * oldPitch, rowBytes);
    }
    layer.mImage.mPixels = std::move(resized);
    layer.mImage.mWidth = width;
    layer.mImage.mHeight = height;
    // The first mark covered the old rectangle; this one covers the new, which may reach further.
    MarkAreaInParent(node);
    return 0;
}
