#include "files/jpeg_writer.h"

#include <cstdlib>

#include "graphics/codec/jpeg_error.h"

namespace {

// How the rows are laid out: B, G, R, A pixels (the library reads them itself and writes Y, Cb,
// Cr of R, G and B) or one grey byte per pixel.
struct SampleLayout {
    int mComponents;
    J_COLOR_SPACE mSpace;
};
constexpr SampleLayout kBgra{4, JCS_EXT_BGRX};
constexpr SampleLayout kGrey{1, JCS_GRAYSCALE};

// Compresses into the library's memory block; libjpeg may jump out, so no object with a
// destructor lives here.
bool CompressInto(jpeg_compress_struct& info, const uint8_t* samples, SampleLayout layout, int32_t width,
                  int32_t height, int quality, unsigned char** block, unsigned long* size) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    if (setjmp(error.mJump)) return false;
    jpeg_mem_dest(&info, block, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = layout.mComponents;
    info.in_color_space = layout.mSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(layout.mComponents);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

bool Encode(const uint8_t* samples, SampleLayout layout, int32_t width, int32_t height, int quality,
            std::vector<uint8_t>& out) {
    out.clear();
    if (width < 1 || height < 1) return false;
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = UseJpegError(error);
    jpeg_create_compress(&info);
    unsigned char* block = nullptr;
    unsigned long size = 0;
    const bool compressed = CompressInto(info, samples, layout, width, height, quality, &block, &size);
    jpeg_destroy_compress(&info);
    if (compressed && block != nullptr) out.assign(block, block + size);
    std::free(block);
    return compressed && !out.empty();
}

}  // namespace

bool EncodeJpeg(const uint8_t* bgra, int32_t width, int32_t height, int quality, std::vector<uint8_t>& out) {
    return Encode(bgra, kBgra, width, height, quality, out);
}

bool EncodeGreyJpeg(const uint8_t* grey, int32_t width, int32_t height, int quality, std::vector<uint8_t>& out) {
    return Encode(grey, kGrey, width, height, quality, out);
}
