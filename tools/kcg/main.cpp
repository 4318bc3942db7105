// kcg: writes the engine's own image files from PNG images.

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kcg_writer.h"
#include "output_file.h"
#include "platform/os/file.h"

namespace {

constexpr const char* kHelp = R"(kcg - image files for the KAVORI engine

usage:
  kcg encode IN.png OUT.kcg [--store|--split]
      Writes the PNG image as a KCG file: 32-bit B, G, R, A pixels, top row first, with
      straight alpha, as the engine keeps them in memory, so that loading needs no conversion.
      --split   two zlib streams, the first half of the rows and the rest, which the engine
                inflates on two workers at once (the default)
      --store   the pixels as they are
      The image may be at most 8192 pixels wide and high.
  kcg --help
      Shows this text.

The output is written to a temporary file and renamed when complete. Exit codes: 0 success,
1 failure, 2 wrong usage.
)";

int Usage() {
    std::fputs(kHelp, stderr);
    return 2;
}

// The PNG as 8-bit B, G, R, A through libpng's simplified reader.
bool ReadPng(const std::string& path, std::vector<uint8_t>& pixels, int32_t& width, int32_t& height, std::string& error) {
    std::vector<uint8_t> file;
    if (os::ReadWholeFile(path, SIZE_MAX, file) != 0) {
        error = "cannot open '" + path + "'";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        error = "'" + path + "' is not a PNG image: " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    if (image.width > 8192 || image.height > 8192) {
        png_image_free(&image);
        error = "'" + path + "' is larger than 8192 x 8192";
        return false;
    }
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = "'" + path + "' is damaged: " + image.message;
        return false;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    return true;
}

int Encode(const std::vector<std::string_view>& args) {
    KcgStorage storage = KcgStorage::kSplit;
    std::vector<std::string> paths;
    for (std::string_view arg : args) {
        if (arg == "--store") storage = KcgStorage::kStored;
        else if (arg == "--split") storage = KcgStorage::kSplit;
        else if (arg.starts_with("--")) return Usage();
        else paths.emplace_back(arg);
    }
    if (paths.size() != 2) return Usage();
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    std::string error;
    if (!ReadPng(paths[0], pixels, width, height, error)) {
        std::fprintf(stderr, "kcg: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> file = EncodeKcg(pixels.data(), width, height, storage);
    OutputFile out;
    if (file.empty()) error = "cannot compress the image";
    else if (out.Open(paths[1], error) && out.Write(file, error) && out.Commit(0644, error))
        return 0;
    std::fprintf(stderr, "kcg: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.empty() || args[0] != "encode") return Usage();
    return Encode({args.begin() + 1, args.end()});
}
