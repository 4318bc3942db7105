#pragma once
// The scalers behind ScaleImage, one file each (the two bilinear kinds share one).

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/codec/image_data.h"

// One scaling call: the source rectangle in hundredths of a pixel (inclusive, kept within a
// range where no step can overflow) and the target pixels.
struct ScaleJob {
    const ImageData& mSource;
    int64_t mX1, mY1, mX2, mY2;
    int32_t mWidth, mHeight;
    uint8_t* mOut;
    size_t mPitch;

    uint8_t* TargetRow(int32_t y) const { return mOut + static_cast<size_t>(y) * mPitch; }
    void ClearRow(int32_t y) const { std::memset(TargetRow(y), 0, static_cast<size_t>(mWidth) * 4); }
    bool InsideColumns(int64_t x) const { return x >= 0 && x < mSource.mWidth; }
    bool InsideRows(int64_t y) const { return y >= 0 && y < mSource.mHeight; }
};

// The 16.16 step across `pixels` source pixels in `targets` target pixels.
inline int64_t FixedStep(int64_t pixels, int32_t targets) { return pixels * 65536 / targets; }

// Runs `rows`(context, begin, end) over the target rows [0, count), split among the compositor's
// workers when there are several; the bands are disjoint, so each writes only its own rows.
using TargetRowsRoutine = void (*)(const void* context, int32_t begin, int32_t end);
void RunTargetRows(int32_t count, const void* context, TargetRowsRoutine rows);

void ScaleNearest(const ScaleJob& job);
void ScaleBilinear(const ScaleJob& job);
void ScaleBilinearFourSamples(const ScaleJob& job);
void ScaleBicubic(const ScaleJob& job);
void ScaleLanczos(const ScaleJob& job);
