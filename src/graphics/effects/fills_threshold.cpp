/*
 * Changes a rectangle of an image in place, by a black-or-white threshold or one of three fills.
 * Both entry points cut the rectangle to the image first and do nothing when no part is inside,
 * then pass ForEachPixel a small change to run on each pixel. Fill kinds 2 and 3 also recompute
 * the image's alpha flag.
 */
#include <cstring>

#include "graphics/effects/effect_filters.h"

namespace {

template <typename Change>
void ForEachPixel(ImageData& image, const EffectRect& r, Change change) {
    for (int32_t y = r.mY1; y <= r.mY2; ++y) {
        uint8_t* p = image.Row(y) + static_cast<size_t>(r.mX1) * 4;
        for (int32_t x = r.mX1; x <= r.mX2; ++x, p += 4) change(p);
    }
}

// The alpha flag after a fill that leaves alpha `alpha` in the rectangle: set when that alpha
// is not opaque or when part of the image lies outside the rectangle.
uint8_t FilledAlphaFlag(const ImageData& image, const EffectRect& r, bool opaque) {
    if (!opaque) return 1;
    return r.Width() < image.mWidth || r.Height() < image.mHeight ? 1 : 0;
}

}  // namespace

void ApplyThreshold(ImageData& image, const EffectRect& rect, int32_t value) {
    EffectRect r;
    if (!CutToImage(image, rect, r)) return;
    // Comparing the channel sum with three times the value avoids a rounded average: for value
    // 100, a sum of 300 turns white and 299 black. The 64-bit product cannot overflow.
    const int64_t level = int64_t{3} * value;
    ForEachPixel(image, r, [level](uint8_t* p) { std::memset(p, p[0] + p[1] + p[2] >= level ? 255 : 0, 3); });
}

void FillImageRect(ImageData& image, const EffectRect& rect, int32_t kind, uint32_t value) {
    EffectRect r;
    if (!CutToImage(image, rect, r)) return;
    switch (kind) {
    case 1: {
        const uint32_t pixel = (value & 0xFFFFFFu) | 0xFF000000u;
        ForEachPixel(image, r, [pixel](uint8_t* p) { std::memcpy(p, &pixel, 4); });
        break;
    }
    case 2: {
        // Only the low byte counts, so 0x1FF fills with 255.
        const auto alpha = static_cast<uint8_t>(value);
        ForEachPixel(image, r, [alpha](uint8_t* p) { p[3] = alpha; });
        image.mHasAlpha = FilledAlphaFlag(image, r, alpha == 255);
        break;
    }
    case 3:
        ForEachPixel(image, r, [value](uint8_t* p) { std::memcpy(p, &value, 4); });
        // Above 0xFEFFFFFF means that the top byte, alpha, is 255.
        image.mHasAlpha = FilledAlphaFlag(image, r, value > 0xFEFFFFFFu);
        break;
    default:
        break;
    }
}
