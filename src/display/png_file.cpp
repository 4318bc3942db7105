#include "display/png_file.h"

#include <png.h>

#include <new>
#include <vector>

#include "platform/os/replacing_file.h"

namespace {

// libpng hands the encoded bytes here; the file is written once they are complete.
void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + size);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

void NoFlush(png_structp) {}

// The PNG bytes into `out`.
bool Encode(const uint8_t* bgra, int32_t width, int32_t height, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    bool ok = info != nullptr;
    // libpng reports its errors by a jump back here; nothing owned is created after this point.
    if (ok && setjmp(png_jmpbuf(png)) != 0) ok = false;
    if (ok) {
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* in = bgra + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
            for (int32_t x = 0; x < width; ++x) {
                row[static_cast<size_t>(x) * 3] = in[x * 4 + 2];
                row[static_cast<size_t>(x) * 3 + 1] = in[x * 4 + 1];
                row[static_cast<size_t>(x) * 3 + 2] = in[x * 4];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

bool WritePngFile(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height) {
    if (bgra == nullptr || width <= 0 || height <= 0) return false;
    std::vector<uint8_t> file;
    return Encode(bgra, width, height, file) && os::ReplaceFile(path, file, os::KeptMode(path)) == 0;
}
