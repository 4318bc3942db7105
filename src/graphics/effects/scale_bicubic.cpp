/*
 * Resamples the source rectangle with a 4 by 4 cubic filter, writing four bytes per target pixel.
 * ScaleBicubic works out the column taps once and the row taps once per target row, both from the
 * same kernel table, then sums the sixteen weighted pixels. A target pixel whose row or column
 * lands outside the image becomes four zero bytes.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "graphics/effects/scalers.h"

namespace {

// The cubic kernel in 1/256 over distances 0..2 in 1/256 pixel, truncated toward zero:
// 1 - 2x^2 + |x|^3 up to 1, 4 - 8|x| + 5x^2 - |x|^3 up to 2.
constexpr std::array<int32_t, 513> MakeCubicKernel() {
    std::array<int32_t, 513> k{};
    for (int64_t t = 0; t <= 512; ++t) {
        const int64_t scaled = t <= 256 ? 16777216 - 512 * t * t + t * t * t
                                        : 67108864 - 524288 * t + 1280 * t * t - t * t * t;
        k[static_cast<size_t>(t)] = static_cast<int32_t>(scaled / 65536);
    }
    return k;
}

constexpr std::array<int32_t, 513> kCubicKernel = MakeCubicKernel();

// The four source pixels around one target position (kept inside the image) and their weights.
struct CubicTaps {
    bool mInside = false;
    std::array<int32_t, 4> mPixel{};
    std::array<int32_t, 4> mWeight{};
};

CubicTaps MakeTaps(int64_t start, int64_t step, int32_t index, int32_t size) {
    const int64_t position = start + index * step;
    const int64_t pixel = position >> 16;
    CubicTaps taps;
    if (pixel < 0 || pixel >= size) return taps;
    const auto f = static_cast<size_t>((position >> 8) & 255);
    taps.mInside = true;
    // The taps lie 256 + f, f, 256 - f and 512 - f away, so f in 0..255 keeps each index within
    // the table. Halfway between pixels, f = 128 gives -32, 160, 160, -32, which add up to 256.
    taps.mWeight = {kCubicKernel[256 + f], kCubicKernel[f], kCubicKernel[256 - f], kCubicKernel[512 - f]};
    // Taps past an edge repeat the edge pixel: at pixel 0 the first tap reads 0, not -1.
    for (int k = 0; k < 4; ++k)
        taps.mPixel[static_cast<size_t>(k)] = static_cast<int32_t>(std::clamp<int64_t>(pixel - 1 + k, 0, size - 1));
    return taps;
}

}  // namespace

void ScaleBicubic(const ScaleJob& job) {
    // Hundredths are cut to whole pixels and both ends count: 0..399 becomes 0..3, four pixels.
    const int64_t x1 = job.mX1 / 100, y1 = job.mY1 / 100;
    const int64_t stepX = FixedStep(job.mX2 / 100 - x1 + 1, job.mWidth);
    const int64_t stepY = FixedStep(job.mY2 / 100 - y1 + 1, job.mHeight);
    std::vector<CubicTaps> columns(static_cast<size_t>(job.mWidth));
    for (int32_t i = 0; i < job.mWidth; ++i)
        columns[static_cast<size_t>(i)] = MakeTaps(x1 * 65536, stepX, i, job.mSource.mWidth);
    for (int32_t j = 0; j < job.mHeight; ++j) {
        const CubicTaps row = MakeTaps(y1 * 65536, stepY, j, job.mSource.mHeight);
        uint8_t* out = job.TargetRow(j);
        for (const CubicTaps& column : columns) {
            if (!row.mInside || !column.mInside) {
                std::memset(out, 0, 4);
                out += 4;
                continue;
            }
            int64_t sums[4] = {0, 0, 0, 0};
            for (size_t v = 0; v < 4; ++v) {
                const uint8_t* src = job.mSource.Row(row.mPixel[v]);
                for (size_t u = 0; u < 4; ++u) {
                    const uint8_t* p = src + static_cast<size_t>(column.mPixel[u]) * 4;
                    const int64_t weight = int64_t{row.mWeight[v]} * column.mWeight[u];
                    for (int c = 0; c < 4; ++c) sums[c] += weight * p[c];
                }
            }
            // Two weights in 1/256 multiply to 1/65536, hence the shift by 16. Negative outer
            // weights can push a sum below 0 or above 255, so it is clamped before narrowing.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(std::clamp<int64_t>(sums[c] >> 16, 0, 255));
            out += 4;
        }
    }
}
