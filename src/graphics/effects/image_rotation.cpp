#include <cmath>
#include <cstring>

#include "graphics/effects/image_effects.h"

namespace {

// A result pixel's source position in 16.16, relative to the centre: (dx * cos + dy * sin,
// dy * cos - dx * sin).
struct Turn {
    int64_t mCos, mSin;
    int32_t mCentreX, mCentreY;
};

// Copies the nearest source pixel of 16.16 position (u, v) from the centre, or transparent black.
void Take(const ImageData& source, const Turn& t, int64_t u, int64_t v, uint8_t* out) {
    const int64_t x = t.mCentreX + ((u + 0x8000) >> 16), y = t.mCentreY + ((v + 0x8000) >> 16);
    if (x < 0 || y < 0 || x >= source.mWidth || y >= source.mHeight) std::memset(out, 0, 4);
    else std::memcpy(out, source.Row(static_cast<int32_t>(y)) + static_cast<size_t>(x) * 4, 4);
}

// Kind 11: every position computed from its own offsets.
void RotateEachPixel(const ImageData& source, const Turn& t, uint8_t* out) {
    for (int32_t y = 0; y < source.mHeight; ++y) {
        const int64_t dy = y - t.mCentreY;
        for (int32_t x = 0; x < source.mWidth; ++x, out += 4) {
            const int64_t dx = x - t.mCentreX;
            Take(source, t, dx * t.mCos + dy * t.mSin, dy * t.mCos - dx * t.mSin, out);
        }
    }
}

// Kind 12: the position steps by (cos, -sin) along a row from the row's first position; the
// fixed-point steps are exact, so the mapping is that of kind 11.
void RotateStepping(const ImageData& source, const Turn& t, uint8_t* out) {
    for (int32_t y = 0; y < source.mHeight; ++y) {
        const int64_t dy = y - t.mCentreY, dx = -t.mCentreX;
        int64_t u = dx * t.mCos + dy * t.mSin, v = dy * t.mCos - dx * t.mSin;
        for (int32_t x = 0; x < source.mWidth; ++x, out += 4, u += t.mCos, v -= t.mSin) Take(source, t, u, v, out);
    }
}

}  // namespace

void RotateImage(int32_t kind, const ImageData& source, int64_t degrees, uint8_t* out) {
    if (!source.mPixels || out == nullptr) return;
    const int64_t reduced = degrees - 360 * (degrees / 360);
    const long double radians = static_cast<long double>(reduced) * 3.141592653589793238462643383279502884L / 180;
    const Turn t{static_cast<int64_t>(std::cos(radians) * 65536), static_cast<int64_t>(std::sin(radians) * 65536),
                 source.mWidth / 2, source.mHeight / 2};
    if (kind == 12) RotateStepping(source, t, out);
    else RotateEachPixel(source, t, out);
}
