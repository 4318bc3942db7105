#include "files/layer_image_file.h"

#include <vector>

#include "files/bmp_writer.h"
#include "files/jpeg_writer.h"
#include "graphics/codec/png_encoder.h"

bool EncodeLayerImage(const ImageData& image, ImageFileFormat format, int setting, std::vector<uint8_t>& out) {
    const int32_t width = image.mWidth, height = image.mHeight;
    if (width < 1 || height < 1) return false;
    // A layer without a pixel buffer shows nothing: it is saved as transparent black.
    std::vector<uint8_t> blank;
    const uint8_t* pixels = image.mPixels.Bytes();
    if (pixels == nullptr) {
        blank.assign(image.ImageBytes(), 0);
        pixels = blank.data();
    }
    switch (format) {
        case ImageFileFormat::kBmp: out = EncodeBmp(pixels, width, height); return true;
        case ImageFileFormat::kPng: {
            // A saved layer is RGBA with the gamma of the display, opaque unless it has alpha.
            const PngOptions options{image.mHasAlpha != 0 ? PngChannels::kRgba : PngChannels::kRgbaOpaque, setting, true};
            return EncodePng(pixels, width, height, options, out);
        }
        case ImageFileFormat::kJpeg: return EncodeJpeg(pixels, width, height, setting, out);
    }
    return false;
}

const char* ImageFileExtension(ImageFileFormat format) {
    switch (format) {
        case ImageFileFormat::kBmp: return ".bmp";
        case ImageFileFormat::kPng: return ".png";
        case ImageFileFormat::kJpeg: return ".jpg";
    }
    return "";
}
