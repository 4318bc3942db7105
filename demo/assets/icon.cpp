/*
 * Paints the icon at any requested size from a 256-unit design, multiplying each coordinate by one
 * factor and cutting the sky's details to the rounded tile.
 */
#include "icon.h"

#include "palette.h"
#include "random_numbers.h"
#include "scenery.h"
#include "shapes.h"

using namespace palette;

Canvas PaintIcon(int size) {
    Canvas canvas = MakeCanvas(size, size, WithAlpha(kBlack, 0.0f));
    // At 48 pixels the factor is 0.1875, so the 48-unit corner radius becomes 9 pixels.
    float s = static_cast<float>(size) / 256.0f;
    Shape tile = Box(8 * s, 8 * s, 248 * s, 248 * s, 48 * s);
    Fill(canvas, tile, Linear({0, 0}, Hex(0x1A1640), {0, 256 * s}, kDeepRose));
    // The fixed seed puts the stars in the same relative places at each size.
    Random random{256};
    for (int i = 0; i < 30; ++i) {
        float x = NextRange(random, 30, 226) * s, y = NextRange(random, 30, 160) * s;
        Fill(canvas, Intersect(Circle(x, y, NextRange(random, 0.8f, 2.2f) * s), tile),
             Solid(WithAlpha(kCream, NextRange(random, 0.4f, 0.9f))));
    }
    PaintGlow(canvas, 128 * s, 118 * s, 110 * s, WithAlpha(kGold, 0.25f));
    // The second circle bites from the upper right and leaves a crescent about 47 units thick at
    // the lower left.
    Shape moon = Subtract(Circle(128 * s, 118 * s, 70 * s), Circle(160 * s, 96 * s, 62 * s));
    Fill(canvas, moon, Linear({60 * s, 60 * s}, kCream, {190 * s, 190 * s}, kGold));
    PaintSparkle(canvas, 178 * s, 150 * s, 26 * s, kCream);
    Fill(canvas, Intersect(Box(0, 196 * s, 256 * s, 256 * s), tile), Solid(WithAlpha(kNight, 0.55f)));
    Fill(canvas, Intersect(Box(8 * s, 200 * s, 248 * s, 204 * s), tile), Solid(WithAlpha(kRose, 0.8f)));
    Fill(canvas, Outline(tile, 3 * s), Solid(WithAlpha(kCream, 0.6f)));
    return canvas;
}
