#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"
#include "graphics/codec/jpeg_error.h"

namespace {

// Decodes into the image; false on any failure (a size or memory failure noted in `result`). No
// object with a destructor lives here, because libjpeg may jump out.
bool DecodeInto(jpeg_decompress_struct& info, ImageData& image, std::span<const uint8_t> file, DecodeResult& result) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    if (setjmp(error.mJump)) return false;
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // The size is checked before the library sets up its buffers for it.
    if (!CheckDecodedSize(info.image_width, info.image_height, 0, result)) return false;
    // Colour and grey images alike come out as B, G, R and an opaque alpha byte, written by
    // the library straight into the image rows.
    if (info.num_components != 1 && info.num_components != 3) return false;
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const auto width = static_cast<int32_t>(info.output_width), height = static_cast<int32_t>(info.output_height);
    if (!AllocDecodedImage(image, width, height, result)) return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.Row(static_cast<int32_t>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

DecodeResult DecodeJpeg(ImageData& image, std::span<const uint8_t> file) {
    DecodeResult result;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = UseJpegError(error);
    jpeg_create_decompress(&info);
    const bool decoded = DecodeInto(info, image, file, result);
    jpeg_destroy_decompress(&info);
    // Every failure, a size or memory failure noted before included, ends with this report.
    if (!decoded) result.Refuse(100210);
    return result;
}
