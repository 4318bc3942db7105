#pragma once
// Files for the decoder tests: written by ImageMagick from known pixels and decoded by it, as
// the second implementation the decoders are compared with.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/codec/image_data.h"

// Runs ImageMagick's convert with the arguments; true when it succeeded.
bool RunConvert(const std::string& arguments);

// Writes width x height RGBA pixels through convert with `options` into `out` (format prefix
// included, e.g. "BMP3:x.bmp").
bool WriteWithConvert(const std::filesystem::path& folder, const std::vector<uint8_t>& rgba, int width, int height,
                      const std::string& options, const std::string& out);

// ImageMagick's decoding of a file as 8-bit RGBA.
std::vector<uint8_t> DecodeWithConvert(const std::filesystem::path& file, const std::filesystem::path& folder);

// An image's pixels as RGBA (from the engine's B, G, R, A).
std::vector<uint8_t> ImageAsRgba(const ImageData& image);

// RGBA with every alpha-0 pixel replaced by the engine's neutral transparent value.
std::vector<uint8_t> NormalisedRgba(std::vector<uint8_t> rgba);
