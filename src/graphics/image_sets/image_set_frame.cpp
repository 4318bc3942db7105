#include "graphics/image_sets/image_set_frame.h"

#include <algorithm>
#include <span>
#include <utility>

#include "graphics/codec/jpeg_error.h"
#include "graphics/image_pixels.h"
#include "graphics/image_sets/image_set.h"

namespace {

// The functions that hold a setjmp keep no object with a destructor, because libjpeg may jump
// out of any call below it.

// 0 decoded, 1 the library gave up, -1 after a report.
int ReadColour(jpeg_decompress_struct& info, ImageData& image, std::span<const uint8_t> data, std::string_view name) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    if (setjmp(error.mJump)) return 1;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.num_components != 1 && info.num_components != 3) return 1;
    // The size is checked before the library sets up its buffers for it.
    if (!CheckImageSize(info.image_width, info.image_height, name, 104010)) return -1;
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    if (!AllocImage(image, static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height), name))
        return -1;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.Row(static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return 0;
}

// 0; a mask that does not decode leaves the alpha bytes it has not reached.
int ReadAlpha(jpeg_decompress_struct& info, ImageData& image, std::span<const uint8_t> data) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    if (setjmp(error.mJump)) return 0;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // A mask larger than any picture could be is not worth the library's buffers for it.
    if (info.num_components != 1 || info.image_width > kMaxImageWidth || info.image_height > kMaxImageWidth) return 0;
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    // Only the part both pictures cover gets alpha, so a mask of another size writes nothing
    // outside the picture.
    const JDIMENSION width = std::min<JDIMENSION>(info.output_width, static_cast<JDIMENSION>(image.mWidth));
    const JDIMENSION rows = std::min<JDIMENSION>(info.output_height, static_cast<JDIMENSION>(image.mHeight));
    JSAMPARRAY line =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width, 1);
    while (info.output_scanline < rows) {
        uint8_t* pixel = image.Row(static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, line, 1);
        for (JDIMENSION x = 0; x < width; ++x) pixel[x * 4 + 3] = line[0][x];
    }
    return 0;
}

// Runs `read` on a decompressor between the library's set-up and its clean-up.
template <typename Read>
int WithDecompressor(const Read& read) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = UseJpegError(error);
    jpeg_create_decompress(&info);
    const int result = read(info);
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace

int DecodeImageSetFrame(ImageData& image, const ImageSet& set, size_t frame, std::string_view name) {
    // The frame is decoded apart and takes the image's place only when its colour decoded, so a
    // broken frame never leaves a half-written or newly allocated, undefined picture behind.
    ImageData decoded;
    const int colour = WithDecompressor(
        [&](jpeg_decompress_struct& info) { return ReadColour(info, decoded, set.ColourData(frame), name); });
    if (colour != 0) return colour;
    if (set.mAlphaFlag != 0)
        WithDecompressor([&](jpeg_decompress_struct& info) { return ReadAlpha(info, decoded, set.AlphaData(frame)); });
    image.mWidth = decoded.mWidth;
    image.mHeight = decoded.mHeight;
    image.mPixels = std::move(decoded.mPixels);
    return 0;
}
