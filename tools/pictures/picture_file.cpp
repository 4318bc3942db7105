/*
 * Loads a picture file whole, picks a decoder by its leading bytes and delivers pixels in one
 * common layout. ReadPicture drives the work: each decoder checks the dimensions, fills a Picture
 * and reports failure through a short message, to which ReadPicture adds the path. The JPEG route
 * is split into two helpers because libjpeg reports errors by jumping, and each helper catches the
 * jumps of its own calls.
 */
#include "picture_file.h"

#include <png.h>

#include <cstring>
#include <string_view>

#include "graphics/codec/image_decoders.h"
#include "graphics/codec/jpeg_error.h"
#include "platform/os/file.h"

namespace pictures {
namespace {

// The largest picture file read: far above a BMP of 8192 x 8192 pixels.
constexpr uint64_t kLargestFile = uint64_t{1} << 30;

// The size test comes first so that a short file is not read past its end.
bool StartsWith(const std::vector<uint8_t>& file, std::string_view magic) {
    return file.size() >= magic.size() && std::memcmp(file.data(), magic.data(), magic.size()) == 0;
}

// 64 bits hold the decoders' unsigned sizes without turning them negative. The largest picture
// takes 8192 x 8192 x 4 bytes, or 256 MiB.
bool SizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide;
}

bool ReadPng(const std::vector<uint8_t>& file, Picture& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        error = std::string("not a readable PNG image: ") + image.message;
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format, here 4 bytes a pixel.
    image.format = PNG_FORMAT_BGRA;
    if (!SizeAllowed(image.width, image.height)) {
        // Giving up between begin and finish leaves libpng's state allocated, so it is freed here;
        // a failed libpng call frees it itself.
        png_image_free(&image);
        error = "larger than 8192 x 8192";
        return false;
    }
    out.mBgra.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.mBgra.data(), 0, nullptr)) {
        error = std::string("a damaged PNG image: ") + image.message;
        return false;
    }
    out.mWidth = static_cast<int32_t>(image.width);
    out.mHeight = static_cast<int32_t>(image.height);
    return true;
}

// libjpeg may jump out of here, so no object with a destructor is made between the setjmp and
// the end; the pixels go into the buffer the caller sized from the header.
bool DecompressRows(jpeg_decompress_struct& info, std::vector<uint8_t>& bgra) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    // An error in the calls below comes back here as a nonzero result. The jump needs this stack
    // frame to be live, so ReadHeader sets its own.
    if (setjmp(error.mJump)) return false;
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bgra.data() + info.output_scanline * rowBytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool ReadHeader(jpeg_decompress_struct& info, const std::vector<uint8_t>& file) {
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    if (setjmp(error.mJump)) return false;
    // The source only points at the file's bytes, so they must outlive the decompression.
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Goes after jpeg_read_header, which sets a default output format, and before
    // jpeg_start_decompress, which uses it.
    info.out_color_space = JCS_EXT_BGRA;
    return true;
}

bool ReadJpeg(const std::vector<uint8_t>& file, Picture& out, std::string& error) {
    jpeg_decompress_struct info{};
    JpegError jpegError{};
    info.err = UseJpegError(jpegError);
    jpeg_create_decompress(&info);
    bool read = ReadHeader(info, file);
    if (read && !SizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        error = "larger than 8192 x 8192";
        return false;
    }
    if (read) {
        out.mWidth = static_cast<int32_t>(info.image_width);
        out.mHeight = static_cast<int32_t>(info.image_height);
        out.mBgra.assign(static_cast<size_t>(out.mWidth) * 4 * static_cast<size_t>(out.mHeight), 0);
        read = DecompressRows(info, out.mBgra);
    }
    // Reached after a caught jump as well, so libjpeg's memory is released on failure too.
    jpeg_destroy_decompress(&info);
    if (!read) error = "a damaged JPEG image";
    return read;
}

bool ReadBmp(const std::vector<uint8_t>& file, Picture& out, std::string& error) {
    ImageData picture;
    if (!DecodeBmpPicture(picture, file)) {
        error = "a BMP file that is damaged or not of 24 or 32 bits without compression";
        return false;
    }
    if (!SizeAllowed(picture.mWidth, picture.mHeight)) {
        error = "larger than 8192 x 8192";
        return false;
    }
    out.mWidth = picture.mWidth;
    out.mHeight = picture.mHeight;
    out.mBgra.assign(picture.mPixels.Bytes(), picture.mPixels.Bytes() + picture.ImageBytes());
    return true;
}

}  // namespace

// Byte 3 of each pixel is its alpha, 255 being opaque; an empty picture gives false.
bool Picture::HasTransparency() const {
    for (size_t i = 3; i < mBgra.size(); i += 4)
        if (mBgra[i] != 255) return true;
    return false;
}

bool ReadPicture(const std::string& path, Picture& out, std::string& error) {
    std::vector<uint8_t> file;
    if (const int failure = os::ReadWholeFile(path, kLargestFile, file); failure != 0) {
        error = path + ": cannot read the file (" + std::strerror(failure) + ")";
        return false;
    }
    // Decoders fill a local picture because they can fail after setting its size; `out` changes
    // only on success.
    Picture picture;
    std::string problem;
    bool read = false;
    if (StartsWith(file, "\x89PNG\r\n\x1a\n")) read = ReadPng(file, picture, problem);
    else if (StartsWith(file, "\xFF\xD8\xFF")) read = ReadJpeg(file, picture, problem);
    else if (StartsWith(file, "BM")) read = ReadBmp(file, picture, problem);
    else problem = "not a PNG, JPEG or BMP picture";
    if (!read) {
        error = path + ": " + problem;
        return false;
    }
    out = std::move(picture);
    return true;
}

}  // namespace pictures
