/*
 * Blends colours linearly without clamping t, and replaces a colour's opacity.
 */
#include "paint_color.h"

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.mR + (b.mR - a.mR) * t, a.mG + (b.mG - a.mG) * t, a.mB + (b.mB - a.mB) * t, a.mA + (b.mA - a.mA) * t};
}

Rgba WithAlpha(Rgba c, float alpha) {
    c.mA = alpha;
    return c;
}
