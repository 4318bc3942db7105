/*
 * Recolours, mirrors or flips a rectangle of 4-byte pixels into a packed output. The colour
 * filters share MapPixels, which copies each pixel and then lets a small function change the copy.
 * The saturation rule stands apart in SaturatePixels, which works in place on a plain run of
 * pixels, and FilterSaturation calls it for one pixel at a time. Mirror and flip only change the
 * order of whole pixels.
 */
#include <algorithm>
#include <cstring>

#include "graphics/effects/effect_filters.h"

namespace {

// Runs `change` on the colour bytes of every rectangle pixel copied to `out`; alpha stays.
template <typename Change>
void MapPixels(const FilterInput& in, uint8_t* out, Change change) {
    const EffectRect& r = in.mRect;
    for (int32_t y = r.mY1; y <= r.mY2; ++y) {
        // Found anew for each row, since the source rows may be wider than the rectangle while
        // `out` simply runs on.
        const uint8_t* s = SourcePixel(in.mSource, r.mX1, y);
        for (int32_t x = r.mX1; x <= r.mX2; ++x, s += 4, out += 4) {
            std::memcpy(out, s, 4);
            change(out);
        }
    }
}

uint8_t ClampByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// One channel of the colour tone: pulled toward white by c0 above 128, toward black below.
uint8_t ToneChannel(int32_t c, int32_t c0) {
    // At most one term is nonzero, and c0 = 128 changes nothing. For c = 100, c0 = 192 adds (155 *
    // 64) >> 7 = 77, and c0 = 64 takes off 50.
    return static_cast<uint8_t>(c + (((255 - c) * std::max(c0 - 128, 0)) >> 7) - ((c * std::max(128 - c0, 0)) >> 7));
}

}  // namespace

void SaturatePixels(uint8_t* pixels, size_t count, int32_t value) {
    for (size_t n = 0; n < count; ++n, pixels += 4) {
        const int32_t g = (pixels[0] + pixels[1] + pixels[2]) / 3;
        if (value < 128) {
            // Value 0 gives k = 128, full grey; value 64 goes halfway, so 200 with a grey of 100
            // becomes 150.
            const int32_t k = 128 - value;
            for (int c = 0; c < 3; ++c) pixels[c] = static_cast<uint8_t>(pixels[c] + (((g - pixels[c]) * k) >> 7));
            continue;
        }
        // Away from grey, with the strength lowered until no channel leaves 0..255.
        int32_t s = value - 128;
        // For the pixel 200, 50, 50 (g = 100) and value 255, s starts at 127 and the first channel
        // would reach 299, so s drops to 55 * 128 / 100 = 70 and it ends at 254. One s serves all
        // three channels. The divisor d cannot be 0, because the result would then be v itself.
        for (int c = 0; c < 3; ++c) {
            const int32_t v = pixels[c], d = v - g;
            const int32_t result = v + ((d * s) >> 7);
            if (result > 255) s = ((255 - v) * 128) / d;
            else if (result < 0) s = (v * -128) / d;
        }
        for (int c = 0; c < 3; ++c) pixels[c] = ClampByte(pixels[c] + (((pixels[c] - g) * s) >> 7));
    }
}

void FilterBrightness(const FilterInput& in, uint8_t* out) {
    const int32_t shift = in.mValue - 128;
    MapPixels(in, out, [shift](uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = ClampByte(p[c] + shift);
    });
}

void FilterTone(const FilterInput& in, uint8_t* out) {
    const auto colour = static_cast<uint32_t>(in.mValue);
    const int32_t b0 = colour & 0xFF, g0 = (colour >> 8) & 0xFF, r0 = (colour >> 16) & 0xFF;
    MapPixels(in, out, [=](uint8_t* p) {
        p[0] = ToneChannel(p[0], b0);
        p[1] = ToneChannel(p[1], g0);
        p[2] = ToneChannel(p[2], r0);
    });
}

void FilterSepia(const FilterInput& in, uint8_t* out) {
    MapPixels(in, out, [](uint8_t* p) {
        // The weights add up to 1024, so s is the weighted brightness times 2^20. It is taken
        // before the bytes are overwritten. Grey 128 becomes 83, 127, 145.
        const int32_t s = (117 * p[0] + 601 * p[1] + 306 * p[2]) * 1024;
        p[0] = static_cast<uint8_t>(std::max(0, (s - 46347025) / (1 << 20)));
        p[1] = static_cast<uint8_t>(std::max(0, (s - 287585) / (1 << 20)));
        p[2] = static_cast<uint8_t>(std::min(255, (s + 18748416) >> 20));
    });
}

void FilterSaturation(const FilterInput& in, uint8_t* out) {
    const int32_t value = in.mValue;
    MapPixels(in, out, [value](uint8_t* p) { SaturatePixels(p, 1, value); });
}

void FilterNegative(const FilterInput& in, uint8_t* out) {
    MapPixels(in, out, [](uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(255 - p[c]);
    });
}

void FilterMirror(const FilterInput& in, uint8_t* out) {
    const EffectRect& r = in.mRect;
    for (int32_t y = r.mY1; y <= r.mY2; ++y)
        for (int32_t x = r.mX2; x >= r.mX1; --x, out += 4) std::memcpy(out, SourcePixel(in.mSource, x, y), 4);
}

void FilterFlip(const FilterInput& in, uint8_t* out) {
    const EffectRect& r = in.mRect;
    const size_t rowBytes = static_cast<size_t>(r.Width()) * 4;
    for (int32_t y = r.mY2; y >= r.mY1; --y, out += rowBytes) std::memcpy(out, SourcePixel(in.mSource, r.mX1, y), rowBytes);
}
