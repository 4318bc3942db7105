#pragma once
// Pieces the backgrounds share: skies, stars, glows, silhouettes of hills and towns.

#include <vector>

#include "paint_canvas.h"
#include "random_numbers.h"
#include "shapes.h"

struct GradientStop {
    float mAt = 0.0f;  // 0 top .. 1 bottom of the painted band
    Rgba mColor;
};

// Fills the rows top..bottom with a vertical gradient through the stops.
void PaintSky(Canvas& canvas, int top, int bottom, const std::vector<GradientStop>& stops);

// Scatters `count` stars over the rectangle; brighter ones get a soft halo and the brightest a
// four-pointed glint. Stars fade out towards the bottom edge of the rectangle.
void PaintStars(Canvas& canvas, Random& random, int count, float left, float top, float right, float bottom);

// A soft round light.
void PaintGlow(Canvas& canvas, float cx, float cy, float radius, Rgba color);

// A four-pointed sparkle.
void PaintSparkle(Canvas& canvas, float cx, float cy, float size, Rgba color);

// A rolling silhouette: the ground below a sum of two waves.
void PaintHills(Canvas& canvas, float base, float amplitude, float wavelength, float phase, Rgba top, Rgba bottom);

// A row of buildings standing on `base`, with lit windows.
void PaintTown(Canvas& canvas, Random& random, float base, float minHeight, float maxHeight, Rgba body,
               Rgba windowLight, float litShare);
