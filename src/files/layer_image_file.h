#pragma once
// Saving a layer's picture as an image file.

#include <cstdint>
#include <string>

#include "graphics/codec/image_data.h"

enum class ImageFileFormat { kBmp, kPng, kJpeg };

// The file's bytes in `format`; `setting` is the PNG compression level (0..9) or the JPEG
// quality (1..100). False when the encoder failed.
bool EncodeLayerImage(const ImageData& image, ImageFileFormat format, int setting, std::vector<uint8_t>& out);

// The extension of `format` (".bmp", ".png", ".jpg").
const char* ImageFileExtension(ImageFileFormat format);
