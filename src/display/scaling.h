#pragma once
// Software scaling of a composed picture to the size it is shown at. Pictures are B, G, R, A
// rows of width x 4 bytes, top row first; the source carries the spare row and pixel of a
// PixelBuffer, which the smooth scaler reads with weight 0 at the last column and row.

#include <cstdint>

// Nearest neighbour in 16.16 fixed point: destination (x, y) takes source
// ((x * ((W << 16) / w)) >> 16, likewise for y). Rows are split over the workers (job 11).
void ScaleNearest(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                  int32_t dstHeight);

// Sharpened bilinear interpolation in 1/256 pixels: the source position of column x is
// 256 x (W - 1) / (w - 1), its fraction passed through the sharpening table; each byte is
// interpolated across, then down, with >> 8 after each step. Each source row is interpolated
// across once per band of destination rows and kept while the next rows read it. With the
// vector tier the rows are split over the workers (job 21) and whole registers go at once; the
// bytes are the same.
void ScaleSmooth(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                 int32_t dstHeight);

// The sharpening table, built on first use.
const uint8_t* SharpenTable();

void RegisterScalingJobs();
