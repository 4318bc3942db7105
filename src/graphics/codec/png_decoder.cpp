#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"

namespace {

// The largest block libpng may have. It allocates an ancillary chunk's declared length before
// reading it, and only warns when that length is past its own ceiling, so a damaged length in a
// file of a few hundred bytes would ask for up to 2 GB. Rows of the widest image and inflated
// text or colour profiles all fit below this; a refused chunk is skipped with a warning.
constexpr png_alloc_size_t kMaxLibpngBlock = 8'000'000;

png_voidp BoundedMalloc(png_structp, png_alloc_size_t size) {
    return size <= kMaxLibpngBlock ? std::malloc(size) : nullptr;
}

void FreeBlock(png_structp, png_voidp block) { std::free(block); }

// The read position over the file image; libpng reads through the callback below.
struct PngSource {
    std::span<const uint8_t> mFile;
    size_t mPos = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->mFile.size() - source->mPos) png_error(png, "read past the end of the file");
    std::memcpy(out, source->mFile.data() + source->mPos, length);
    source->mPos += length;
}

// libpng reports through these; a damaged file ends the decode by the jump back below.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

struct PngInfo {
    png_uint_32 mWidth = 0;
    png_uint_32 mHeight = 0;
    int mColourType = 0;
};

// Sets up the transformations to 8-bit B, G, R, A and answers the size. No object with a
// destructor lives in the functions that libpng may jump out of.
bool ReadHeader(png_structp png, png_infop info, PngInfo& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int bitDepth = 0, interlace = 0;
    png_get_IHDR(png, info, &out.mWidth, &out.mHeight, &bitDepth, &out.mColourType, &interlace, nullptr, nullptr);
    return true;
}

bool SetUpTransforms(png_structp png, png_infop info, const PngInfo& header) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int type = header.mColourType;
    const int bitDepth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (type != PNG_COLOR_TYPE_GRAY_ALPHA && type != PNG_COLOR_TYPE_RGB_ALPHA) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma)) png_set_gamma(png, static_cast<double>(2.2f), fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<size_t>(header.mWidth) * 4;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

DecodeResult DecodePng(ImageData& image, std::span<const uint8_t> file) {
    DecodeResult result;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning,
                                                 nullptr, BoundedMalloc, FreeBlock);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        result.Refuse(100200);
        return result;
    }
    PngSource source{file, 0};
    png_set_read_fn(png, &source, ReadFromMemory);

    PngInfo header;
    bool damaged = !ReadHeader(png, info, header);
    if (!damaged && CheckDecodedSize(header.mWidth, header.mHeight, 100200, result)) {
        damaged = !SetUpTransforms(png, info, header);
        const int32_t width = static_cast<int32_t>(header.mWidth), height = static_cast<int32_t>(header.mHeight);
        if (!damaged && AllocDecodedImage(image, width, height, result)) {
            std::vector<png_bytep> rows(header.mHeight);
            for (int32_t y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = image.Row(y);
            damaged = !ReadRows(png, rows.data());
            if (!damaged && (header.mColourType == PNG_COLOR_TYPE_GRAY_ALPHA || header.mColourType == PNG_COLOR_TYPE_RGB_ALPHA))
                image.mHasAlpha = 1;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    // A damaged file is refused with the library's error rather than decoded in part.
    if (damaged) result.Refuse(100200);
    return result;
}
