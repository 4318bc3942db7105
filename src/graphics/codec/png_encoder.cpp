/*
 * Turns B, G, R, A pixels into a PNG file held in a byte vector. EncodePng owns the libpng
 * structures and the row buffer, WriteInto drives the library, and the library hands finished
 * bytes to AppendToVector. An error raised inside WriteInto jumps back to its start and comes out
 * as false, after which EncodePng still destroys the structures.
 */
#include "graphics/codec/png_encoder.h"

#include <png.h>

#include <cstring>
#include <new>

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        png_error(png, "out of memory");
    }
}

// A vector has nothing to flush, but a null callback would make libpng fall back to its own, which
// expects a FILE.
void FlushNothing(png_structp) {}
// libpng requires that an error handler does not return.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Writes the file; libpng may jump out, so no object with a destructor lives here. `row` has
// room for one row of width x 4 bytes.
bool WriteInto(png_structp png, png_infop info, const uint8_t* bgra, int32_t width, int32_t height,
               const PngOptions& options, uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    const bool rgb = options.mChannels == PngChannels::kRgb;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, options.mLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    if (options.mGamma) png_set_gAMA(png, info, 1.0 / 2.2);
    // This emits the header chunks, so the gamma must already be set in `info`.
    png_write_info(png, info);
    png_set_bgr(png);
    // RGB rows are given whole; libpng drops the fourth byte of each pixel.
    if (rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* in = bgra + static_cast<size_t>(y) * rowBytes;
        if (options.mChannels == PngChannels::kRgbaOpaque) {
            // The caller's pixels are const, so alpha is overwritten in a copy. At width 2 the
            // loop sets bytes 3 and 7.
            std::memcpy(row, in, rowBytes);
            for (size_t x = 3; x < rowBytes; x += 4) row[x] = 0xFF;
            in = row;
        }
        png_write_row(png, in);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool EncodePng(const uint8_t* bgra, int32_t width, int32_t height, const PngOptions& options, std::vector<uint8_t>& out) {
    out.clear();
    if (bgra == nullptr || width < 1 || height < 1) return false;
    // Allocated here, outside the function that may be jumped out of, so its destructor still
    // runs.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    const bool written = WriteInto(png, info, bgra, width, height, options, row.data());
    png_destroy_write_struct(&png, &info);
    return written;
}
