#include "display/png_file.h"

#include <vector>

#include "graphics/codec/png_encoder.h"
#include "platform/os/replacing_file.h"

bool WritePngFile(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height) {
    if (bgra == nullptr || width <= 0 || height <= 0) return false;
    // The whole file is encoded first and then written in one replacement.
    std::vector<uint8_t> file;
    return EncodePng(bgra, width, height, PngOptions{PngChannels::kRgb, -1, false}, file) &&
           os::ReplaceFile(path, file, os::KeptMode(path)) == 0;
}
