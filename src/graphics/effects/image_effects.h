#pragma once
// The pixel work behind LAYER_DRAW: filters over a rectangle of an image, the in-place fills
// and threshold, the five scalers and the rotation. Each is a plain function from a source
// image (and values) to result pixels; where the result goes is the command's business.

#include <cstddef>
#include <cstdint>

#include "graphics/codec/image_data.h"

// An inclusive pixel rectangle inside the source image (already clamped by the caller).
struct EffectRect {
    int32_t mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0;
    int32_t Width() const { return mX2 - mX1 + 1; }
    int32_t Height() const { return mY2 - mY1 + 1; }
};

// Filter codes.
enum : int32_t {
    kEffectBrightness = 1,
    kEffectBoxBlur = 2,
    kEffectBlurHorizontal = 3,
    kEffectBlurVertical = 4,
    kEffectBoxBlurRunning = 5,
    kEffectShadow = 6,
    kEffectShadowRunning = 7,
    kEffectShuffle = 10,
    kEffectMirror = 11,
    kEffectTone = 12,
    kEffectThreshold = 19,
    kEffectMosaic = 20,
    kEffectWaveHorizontal = 21,
    kEffectWaveVertical = 22,
    kEffectWaveBoth = 23,
    kEffectNegative = 27,
    kEffectSaturation = 29,
    kEffectFlip = 37,
    kEffectSepia = 38,
    kEffectSwirl = 39,
};

// Runs filter `code` over `rect` of `source` into `result`, which becomes a rect-sized image
// (its mWidth, mHeight and pixels; mHasAlpha is the caller's). `value` is V, `second` is P.
// False for an unknown code or when memory is short (reported with the image allocation's
// messages); `result` is then untouched.
bool ApplyImageFilter(int32_t code, const ImageData& source, const EffectRect& rect, int32_t value, int32_t second,
                      ImageData& result);

// The saturation rule on `count` whole pixels in place (also used for images loaded with a
// saturation of their own): below 128 toward grey, above it away from grey as far as no
// channel leaves 0..255.
void SaturatePixels(uint8_t* pixels, size_t count, int32_t value);

// Threshold at `value`, in place over `rect`.
void ApplyThreshold(ImageData& image, const EffectRect& rect, int32_t value);

// Fill kinds 1 (colour, opaque), 2 (alpha byte) and 3 (32-bit value), in place over `rect`;
// sets image.mHasAlpha as the kind requires.
void FillImageRect(ImageData& image, const EffectRect& rect, int32_t kind, uint32_t value);

// Scaling: the source rectangle in hundredths of a pixel (x1, y1, x2, y2 inclusive, as the
// command gives them) resampled by `kind` (10, 21, 31, 41, 51) into the first targetWidth x
// targetHeight pixels of `out`, whose rows are `outPitch` bytes apart (out may be a larger
// existing buffer the result is written into). Kinds 10, 31 and 51 use the rectangle in whole
// pixels; the bilinear kinds 21 and 41 take the rectangle's last pixel as reaching 100
// hundredths past x2 and y2. Every target pixel is written: those whose source position lies
// outside the image are cleared to 0. False for a kind that draws nothing (nothing is written).
bool ScaleImage(int32_t kind, const ImageData& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                int32_t targetWidth, int32_t targetHeight, uint8_t* out, size_t outPitch);

// Makes the scalers' row job known to the worker pool (start-up, before the workers start);
// without it, or with one worker, the scalers run on the calling thread.
void RegisterScalingWorkerJob();

// Rotation by `degrees` (clockwise on screen) about the image centre (kind 11 or 12) into
// `out`, an image of the source's size (width * 4 pitch); result pixels whose source lies
// outside the image become transparent black.
void RotateImage(int32_t kind, const ImageData& source, int64_t degrees, uint8_t* out);
