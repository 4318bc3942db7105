#include "files/jpeg_writer.h"

#include <cstdlib>

#include "graphics/jpeg_error.h"

namespace {

// Compresses into the library's memory block; libjpeg may jump out, so no object with a
// destructor lives here.
bool CompressInto(jpeg_compress_struct& info, const uint8_t* bgra, int32_t width, int32_t height, int quality,
                  unsigned char** block, unsigned long* size) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    if (setjmp(error.mJump)) return false;
    jpeg_mem_dest(&info, block, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // The library reads the B, G, R, A rows itself and writes Y, Cb, Cr of R, G and B.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bgra + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

bool EncodeJpeg(const uint8_t* bgra, int32_t width, int32_t height, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (width < 1 || height < 1) return false;
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = UseJpegError(error);
    jpeg_create_compress(&info);
    unsigned char* block = nullptr;
    unsigned long size = 0;
    const bool compressed = CompressInto(info, bgra, width, height, quality, &block, &size);
    jpeg_destroy_compress(&info);
    if (compressed && block != nullptr) out.assign(block, block + size);
    std::free(block);
    return compressed && !out.empty();
}
