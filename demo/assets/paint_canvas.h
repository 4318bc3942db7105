#pragma once
// A picture being painted: straight RGBA pixels, rows top first.

#include <string>
#include <vector>

#include "paint_color.h"

struct Canvas {
    int mWidth = 0;
    int mHeight = 0;
    // Pixels per unit of the coordinates that shapes are given in, so a figure designed at one
    // size can be painted smaller.
    float mScale = 1.0f;
    std::vector<Rgba> mPixels;
};

Canvas MakeCanvas(int width, int height, Rgba fill);

// Lays `color` over the pixel with the given coverage 0..1 ("over" compositing).
void BlendPixel(Canvas& canvas, int x, int y, Rgba color, float coverage);

// Writes an 8-bit PNG: RGB when every pixel is opaque, RGBA otherwise. False when the file
// cannot be written.
bool WritePng(const Canvas& canvas, const std::string& path);
