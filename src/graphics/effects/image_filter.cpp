/*
 * Picks a pixel filter by its code and runs it into a newly allocated image of the rectangle's
 * size. The size and pixels are handed to the caller's result only after the filter has run, so a
 * failure on the way leaves that result as it was.
 */
#include <utility>

#include "graphics/effects/effect_filters.h"
#include "graphics/image_pixels.h"

namespace {

struct FilterEntry {
    int32_t mCode;
    FilterRoutine mRoutine;
};

// Every filter by its code, in code order.
constexpr FilterEntry kFilters[] = {
    {kEffectBrightness, FilterBrightness},
    {kEffectBoxBlur, FilterBoxBlur},
    {kEffectBlurHorizontal, FilterBlurHorizontal},
    {kEffectBlurVertical, FilterBlurVertical},
    {kEffectBoxBlurRunning, FilterBoxBlurRunning},
    {kEffectShadow, FilterShadow},
    {kEffectShadowRunning, FilterShadowRunning},
    {kEffectShuffle, FilterShuffle},
    {kEffectMirror, FilterMirror},
    {kEffectTone, FilterTone},
    {kEffectMosaic, FilterMosaic},
    {kEffectWaveHorizontal, FilterWaveHorizontal},
    {kEffectWaveVertical, FilterWaveVertical},
    {kEffectWaveBoth, FilterWaveBoth},
    {kEffectNegative, FilterNegative},
    {kEffectSaturation, FilterSaturation},
    {kEffectFlip, FilterFlip},
    {kEffectSepia, FilterSepia},
    {kEffectSwirl, FilterSwirl},
};

// kEffectThreshold has no table entry and gives null here; ApplyThreshold does that work in place.
FilterRoutine FindFilter(int32_t code) {
    for (const FilterEntry& e : kFilters)
        if (e.mCode == code) return e.mRoutine;
    return nullptr;
}

}  // namespace

bool ApplyImageFilter(int32_t code, const ImageData& source, const EffectRect& rect, int32_t value, int32_t second,
                      ImageData& result) {
    const FilterRoutine routine = FindFilter(code);
    // The caller clamps the rectangle; cutting it again here keeps every read inside the image.
    EffectRect r;
    // A rectangle wholly outside the image fails just like an unknown code.
    if (routine == nullptr || !CutToImage(source, rect, r)) return false;
    ImageData made;
    uint8_t* out = AllocImage(made, r.Width(), r.Height(), {});
    if (out == nullptr) return false;
    routine({source, r, value, second}, out);
    // The source has been read in full by now, so `result` may even be the source image. Its
    // mHasAlpha is left alone.
    result.mWidth = made.mWidth;
    result.mHeight = made.mHeight;
    result.mPixels = std::move(made.mPixels);
    return true;
}
