#pragma once
// The filters behind ApplyImageFilter, one family per source file. Each writes the w x h result
// of its rectangle into `out` (w * 4 bytes per row), which never overlaps the source.

#include <cstddef>
#include <cstdint>

#include <algorithm>

#include "graphics/effects/image_effects.h"

// What a filter reads: the source image, the rectangle (inside the image), V and P.
struct FilterInput {
    const ImageData& mSource;
    EffectRect mRect;
    int32_t mValue;
    int32_t mSecond;
};

// The rectangle cut to the image; false when nothing of it is inside (or there are no pixels).
inline bool CutToImage(const ImageData& image, const EffectRect& rect, EffectRect& inside) {
    inside = {std::max(rect.mX1, 0), std::max(rect.mY1, 0), std::min(rect.mX2, image.mWidth - 1),
              std::min(rect.mY2, image.mHeight - 1)};
    return image.mPixels && inside.mX1 <= inside.mX2 && inside.mY1 <= inside.mY2;
}

using FilterRoutine = void (*)(const FilterInput& in, uint8_t* out);

inline const uint8_t* SourcePixel(const ImageData& image, int32_t x, int32_t y) { return image.Row(y) + static_cast<size_t>(x) * 4; }

// Colour filters.
void FilterBrightness(const FilterInput& in, uint8_t* out);
void FilterTone(const FilterInput& in, uint8_t* out);
void FilterSepia(const FilterInput& in, uint8_t* out);
void FilterSaturation(const FilterInput& in, uint8_t* out);
void FilterNegative(const FilterInput& in, uint8_t* out);
void FilterMirror(const FilterInput& in, uint8_t* out);
void FilterFlip(const FilterInput& in, uint8_t* out);

// Box blurs and shadow masks.
void FilterBoxBlur(const FilterInput& in, uint8_t* out);
void FilterBlurHorizontal(const FilterInput& in, uint8_t* out);
void FilterBlurVertical(const FilterInput& in, uint8_t* out);
void FilterBoxBlurRunning(const FilterInput& in, uint8_t* out);
void FilterShadow(const FilterInput& in, uint8_t* out);
void FilterShadowRunning(const FilterInput& in, uint8_t* out);

// Mosaic and the random 2x2 shuffle.
void FilterMosaic(const FilterInput& in, uint8_t* out);
void FilterShuffle(const FilterInput& in, uint8_t* out);

// Waves and the swirl.
void FilterWaveHorizontal(const FilterInput& in, uint8_t* out);
void FilterWaveVertical(const FilterInput& in, uint8_t* out);
void FilterWaveBoth(const FilterInput& in, uint8_t* out);
void FilterSwirl(const FilterInput& in, uint8_t* out);
