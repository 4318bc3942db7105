#pragma once
// Image set files for the tests: JPEG frames made with libjpeg, laid out and scrambled by the
// writer of kimageset.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "image_set_writer.h"

// A baseline JPEG of width x height at quality 100; `components` 1 (grey) or 3 (R, G, B).
// `sample(x, y, c)` gives component c of a pixel (c 0 red, 1 green, 2 blue; always 0 for grey).
std::vector<uint8_t> TestJpeg(int width, int height, int components,
                              const std::function<uint8_t(int x, int y, int c)>& sample);
// A JPEG of one colour.
std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b);
std::vector<uint8_t> GreyJpeg(int width, int height, uint8_t value);

using TestFrame = kimageset::SetFrame;
using SetLayout = kimageset::SetHeader;

// The file as kimageset writes it: header, the three arrays, then each frame's colour and
// alpha data, scrambled.
std::vector<uint8_t> ImageSetFile(const std::vector<TestFrame>& frames, const SetLayout& layout);

// Offsets inside such a file.
inline constexpr size_t kCountOffset = 8;
inline size_t PositionOffset(size_t frame) { return 32 + 4 * frame; }
inline size_t ColourSizeOffset(size_t frames, size_t frame) { return 32 + 4 * frames + 4 * frame; }
inline size_t AlphaSizeOffset(size_t frames, size_t frame) { return 32 + 8 * frames + 4 * frame; }
void Poke32(std::vector<uint8_t>& file, size_t offset, int32_t value);
