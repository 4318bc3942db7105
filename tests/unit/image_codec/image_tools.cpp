/*
 * Runs ImageMagick through the shell and converts between its raw RGBA files and the engine's
 * pixel order. Known pixels go out through a raw file that convert encodes, and its decoding comes
 * back the same way for comparison.
 */
#include "image_tools.h"

#include <cstdlib>

#include "image_test_files.h"

bool RunConvert(const std::string& arguments) {
    // The shell parses the arguments, so callers quote their paths, and a path containing a single
    // quote would break the command.
    const std::string command = std::string("'") + KAVORI_IMAGEMAGICK + "' " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

bool WriteWithConvert(const std::filesystem::path& folder, const std::vector<uint8_t>& rgba, int width, int height,
                      const std::string& options, const std::string& out) {
    const std::filesystem::path raw = folder / "source.rgba";
    WriteWholeFile(raw, rgba);
    const size_t colon = out.find(':');
    const std::string format = colon == std::string::npos ? "" : out.substr(0, colon + 1);
    const std::string name = colon == std::string::npos ? out : out.substr(colon + 1);
    // Raw RGBA has no header, so its size and depth must stand before the input name.
    return RunConvert("-size " + std::to_string(width) + "x" + std::to_string(height) + " -depth 8 'rgba:" +
                      raw.string() + "' " + options + " '" + format + (folder / name).string() + "'");
}

std::vector<uint8_t> DecodeWithConvert(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::filesystem::path raw = folder / "decoded.rgba";
    // The suffix [0] picks the first frame, so an animation does not yield several images.
    if (!RunConvert("'" + file.string() + "[0]' -depth 8 'rgba:" + raw.string() + "'")) return {};
    return ReadWholeFile(raw);
}

std::vector<uint8_t> ImageAsRgba(const ImageData& image) {
    std::vector<uint8_t> out(image.ImageBytes());
    const uint8_t* p = image.mPixels.Bytes();
    for (size_t i = 0; i < out.size(); i += 4) {
        out[i] = p[i + 2];
        out[i + 1] = p[i + 1];
        out[i + 2] = p[i];
        out[i + 3] = p[i + 3];
    }
    return out;
}

std::vector<uint8_t> NormalisedRgba(std::vector<uint8_t> rgba) {
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i + 3] == 0) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0x80;
    return rgba;
}
