/*
 * Prints the contents of an image set file. The file is read whole and parsed by ReadImageSet;
 * then one row per frame is printed, with its JPEG streams opened just far enough to read their
 * headers. A stream whose header libjpeg rejects is reported in its row and does not stop the
 * listing.
 */
#include "set_listing.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "graphics/codec/jpeg_error.h"
#include "graphics/image_sets/image_set.h"
#include "platform/os/file.h"

namespace kimageset {
namespace {

struct JpegShape {
    bool mRead = false;
    JDIMENSION mWidth = 0, mHeight = 0;
    int mComponents = 0;
};

// libjpeg may jump out of here, so only plain values live between the setjmp and the end.
void ReadShape(jpeg_decompress_struct& info, std::span<const uint8_t> data, JpegShape& shape) {
    // The cast relies on info.err pointing into a JpegError, which ShapeText sets up through
    // UseJpegError before the call.
    JpegError& error = *reinterpret_cast<JpegError*>(info.err);
    // After a libjpeg error setjmp returns a second time, with a nonzero value; returning here
    // leaves mRead false, as shape is set only after the header was read.
    if (setjmp(error.mJump)) return;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    shape = {true, info.image_width, info.image_height, info.num_components};
}

std::string ShapeText(std::span<const uint8_t> data) {
    if (data.empty()) return "-";
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = UseJpegError(error);
    jpeg_create_decompress(&info);
    JpegShape shape;
    ReadShape(info, data, shape);
    // ReadShape returns normally after such an error as well, so the decompressor is released on
    // both paths.
    jpeg_destroy_decompress(&info);
    if (!shape.mRead) return "not a JPEG stream";
    return std::to_string(shape.mWidth) + " x " + std::to_string(shape.mHeight) + ", " +
           std::to_string(shape.mComponents) + (shape.mComponents == 1 ? " component" : " components");
}

}  // namespace

int ListImageSet(const std::string& path) {
    std::vector<uint8_t> file;
    // Positions and sizes are int32, so no image set is larger.
    if (const int failure = os::ReadWholeFile(path, INT32_MAX, file); failure != 0) {
        std::fprintf(stderr, "kimageset: %s: cannot read the file (%s)\n", path.c_str(), std::strerror(failure));
        return 1;
    }
    // Taken now because the next step moves the bytes out of `file`, and both the error message
    // and the summary still need the size.
    const size_t size = file.size();
    ImageSet set;
    if (!ReadImageSet(std::move(file), set)) {
        std::fprintf(stderr, "kimageset: %s: not an image set the engine reads (too short, or a count, position or size runs past its %zu bytes)\n",
                     path.c_str(), size);
        return 1;
    }
    std::printf("image set %s: %d frames, alpha flag %d, values %d %d %d, %zu bytes\n", path.c_str(), set.mFrameCount,
                set.mAlphaFlag, set.mValues[0], set.mValues[1], set.mValues[2], size);
    std::printf("%6s %10s %8s %8s  %s\n", "frame", "position", "colour", "alpha", "pictures");
    for (size_t f = 0; f < set.mFrames.size(); ++f) {
        const ImageSetFrame& frame = set.mFrames[f];
        std::printf("%6zu %10u %8u %8u  %s; alpha %s\n", f, frame.mPosition, frame.mColourSize, frame.mAlphaSize,
                    ShapeText(set.ColourData(f)).c_str(), ShapeText(set.AlphaData(f)).c_str());
    }
    return 0;
}

}  // namespace kimageset
