/*
 * Makes JPEG frames and image set files in memory. The one-colour helpers hand TestJpeg a constant
 * sample function, and it compresses row by row with libjpeg. The frames then go through
 * kimageset's own writer, after which a test can overwrite single fields to damage the file.
 */
#include "image_set_builder.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "common/byte_reader.h"

std::vector<uint8_t> TestJpeg(int width, int height, int components,
                              const std::function<uint8_t(int x, int y, int c)>& sample) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error handler has to be in place before the compressor is created, since libjpeg reports
    // through it from then on. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and may move it as it grows, so
    // `buffer` and `size` are read after jpeg_finish_compress and the memory is freed here.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set before; they also reset the quality,
    // so that is set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width * components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c) row[static_cast<size_t>(x * components + c)] = sample(x, y, c);
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    return TestJpeg(width, height, 3, [=](int, int, int c) { return c == 0 ? r : c == 1 ? g : b; });
}

std::vector<uint8_t> GreyJpeg(int width, int height, uint8_t value) {
    return TestJpeg(width, height, 1, [=](int, int, int) { return value; });
}

// Negative values are stored in two's complement. There is no range check: offset + 4 must not
// pass the end of the file.
void Poke32(std::vector<uint8_t>& file, size_t offset, int32_t value) {
    StoreLe32(file.data() + offset, static_cast<uint32_t>(value));
}

std::vector<uint8_t> ImageSetFile(const std::vector<TestFrame>& frames, const SetLayout& layout) {
    std::vector<uint8_t> file;
    kimageset::BuildImageSetFile(frames, layout, file);
    return file;
}
