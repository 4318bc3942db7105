/*
 * Writes and reads 8-bit PNG files whose pixels sit in memory as BGRA, and compares a picture with
 * a stored golden file. MatchesGolden reads the golden file through ReadPng and goes on to the
 * bytes only once both sizes agree. On a difference it saves the picture through WritePng, so that
 * the two files can be compared by eye.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below jumps back here with a nonzero result. The file is opened
    // before this point, so its unique_ptr closes it on this return too.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.mWidth), static_cast<png_uint_32>(picture.mHeight), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The header announces RGBA while mBgra starts with blue. The swap has to be set before the
    // first row is written.
    png_set_bgr(png);
    for (int32_t y = 0; y < picture.mHeight; ++y)
        png_write_row(png, picture.mBgra.data() + static_cast<size_t>(y) * picture.mWidth * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Reading the header fills in the file's own format, so the wanted one is set afterwards.
    // PNG_IMAGE_SIZE depends on it: 3x2 pixels give 24 bytes.
    image.format = PNG_FORMAT_BGRA;
    picture.mWidth = static_cast<int32_t>(image.width);
    picture.mHeight = static_cast<int32_t>(image.height);
    picture.mBgra.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, picture.mBgra.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

testing::AssertionResult MatchesGolden(const std::string& name, const Picture& picture) {
    std::string path = std::string(KV_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("KAVORI_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        WritePng(path, picture);
        return testing::AssertionFailure() << "wrote " << path << ": look at it before committing";
    }
    Picture golden;
    if (!ReadPng(path, golden)) return testing::AssertionFailure() << "no golden picture " << path;
    if (golden.mWidth != picture.mWidth || golden.mHeight != picture.mHeight)
        return testing::AssertionFailure() << name << ": " << picture.mWidth << "x" << picture.mHeight << ", golden "
                                           << golden.mWidth << "x" << golden.mHeight;
    size_t differing = 0, first = 0;
    // The loop runs over the golden size, so mBgra must hold mWidth * mHeight * 4 bytes. Only the
    // first mismatch sets `first`, a byte index: byte 13 is reported as pixel 3, counted row by
    // row.
    for (size_t i = 0; i < golden.mBgra.size(); ++i)
        if (golden.mBgra[i] != picture.mBgra[i] && differing++ == 0) first = i;
    if (differing == 0) return testing::AssertionSuccess();
    std::string actual = std::string(KV_GOLDEN_OUT_DIR) + "/" + name + ".actual.png";
    WritePng(actual, picture);
    return testing::AssertionFailure() << name << ": " << differing << " bytes differ, first at pixel " << first / 4
                                       << "; this run's picture is " << actual;
}
