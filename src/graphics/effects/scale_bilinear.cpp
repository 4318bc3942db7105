#include <algorithm>
#include <vector>

#include "graphics/effects/scalers.h"

namespace {

// A source position: the pixel, its right (or lower) neighbour kept inside the image, and the
// sharpened 8-bit fraction between them.
struct Tap {
    int32_t mNear = -1;  // -1: outside the image
    int32_t mFar = 0;
    uint32_t mFraction = 0;
};

// Steepens the blend between two pixels: (f - 128) * 1.25 + 128, kept to 0..255.
uint32_t Sharpen(int64_t f) { return static_cast<uint32_t>(std::clamp<int64_t>((((f - 128) * 5) >> 2) + 128, 0, 255)); }

// Target position `index` along one side, with `offset` 16.16 further, in 1/256 pixel.
Tap MakeTap(int64_t start, int64_t step, int32_t index, int64_t offset, int32_t size) {
    const int64_t position = (start + index * step + offset) >> 8;
    const int64_t pixel = position >> 8;
    Tap tap;
    if (pixel < 0 || pixel >= size) return tap;
    tap.mNear = static_cast<int32_t>(pixel);
    tap.mFar = static_cast<int32_t>(std::min<int64_t>(pixel + 1, size - 1));
    tap.mFraction = Sharpen(position & 255);
    return tap;
}

struct Axis {
    int64_t mStart, mStep;
};

// The rectangle's side in hundredths (x2 - x1 + 100 spans the last pixel) as a 16.16 start and step.
Axis MakeAxis(int64_t first, int64_t last, int32_t targets) {
    return {first * 65536 / 100, (last - first + 100) * 65536 / (int64_t{100} * targets)};
}

std::vector<Tap> MakeTaps(const Axis& axis, int32_t targets, int64_t offset, int32_t size) {
    std::vector<Tap> taps(static_cast<size_t>(targets));
    for (int32_t i = 0; i < targets; ++i) taps[static_cast<size_t>(i)] = MakeTap(axis.mStart, axis.mStep, i, offset, size);
    return taps;
}

// One bilinear sample of every byte; the four weights add up to 65536.
void Sample(const ImageData& image, const Tap& x, const Tap& y, uint8_t* out) {
    const uint8_t* top = image.Row(y.mNear);
    const uint8_t* bottom = image.Row(y.mFar);
    const uint8_t* p00 = top + static_cast<size_t>(x.mNear) * 4;
    const uint8_t* p10 = top + static_cast<size_t>(x.mFar) * 4;
    const uint8_t* p01 = bottom + static_cast<size_t>(x.mNear) * 4;
    const uint8_t* p11 = bottom + static_cast<size_t>(x.mFar) * 4;
    const uint32_t fx = x.mFraction, fy = y.mFraction;
    const uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>((p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11) >> 16);
}

struct BilinearRows {
    const ScaleJob& mJob;
    Axis mRows;
    std::vector<Tap> mLeft, mRight;  // the columns' first and (four samples) second positions
};

void ScaleBilinearRows(const void* context, int32_t begin, int32_t end) {
    const auto& b = *static_cast<const BilinearRows*>(context);
    const ScaleJob& job = b.mJob;
    for (int32_t j = begin; j < end; ++j) {
        const Tap row = MakeTap(b.mRows.mStart, b.mRows.mStep, j, 0, job.mSource.mHeight);
        uint8_t* out = job.TargetRow(j);
        for (const Tap& column : b.mLeft) {
            if (row.mNear < 0 || column.mNear < 0) std::memset(out, 0, 4);
            else Sample(job.mSource, column, row, out);
            out += 4;
        }
    }
}

// Four bilinear samples half a target pixel apart in each direction, averaged with rounding:
// first the two rows of each column, then the two columns.
void ScaleFourSampleRows(const void* context, int32_t begin, int32_t end) {
    const auto& b = *static_cast<const BilinearRows*>(context);
    const ScaleJob& job = b.mJob;
    const Axis& ay = b.mRows;
    for (int32_t j = begin; j < end; ++j) {
        const Tap top = MakeTap(ay.mStart, ay.mStep, j, 0, job.mSource.mHeight);
        Tap bottom = MakeTap(ay.mStart, ay.mStep, j, ay.mStep / 2, job.mSource.mHeight);
        // A second sample past the image edge repeats the edge pixel.
        if (bottom.mNear < 0) bottom = top;
        uint8_t* out = job.TargetRow(j);
        for (int32_t i = 0; i < job.mWidth; ++i, out += 4) {
            const Tap& a = b.mLeft[static_cast<size_t>(i)];
            Tap second = b.mRight[static_cast<size_t>(i)];
            if (top.mNear < 0 || a.mNear < 0) {
                std::memset(out, 0, 4);
                continue;
            }
            if (second.mNear < 0) second = a;
            uint8_t s[4][4];
            Sample(job.mSource, a, top, s[0]);
            Sample(job.mSource, a, bottom, s[1]);
            Sample(job.mSource, second, top, s[2]);
            Sample(job.mSource, second, bottom, s[3]);
            for (int c = 0; c < 4; ++c) {
                const int32_t first = (s[0][c] + s[1][c] + 1) >> 1, other = (s[2][c] + s[3][c] + 1) >> 1;
                out[c] = static_cast<uint8_t>((first + other + 1) >> 1);
            }
        }
    }
}

}  // namespace

void ScaleBilinear(const ScaleJob& job) {
    const Axis ax = MakeAxis(job.mX1, job.mX2, job.mWidth);
    const BilinearRows rows{job, MakeAxis(job.mY1, job.mY2, job.mHeight), MakeTaps(ax, job.mWidth, 0, job.mSource.mWidth), {}};
    RunTargetRows(job.mHeight, &rows, ScaleBilinearRows);
}

void ScaleBilinearFourSamples(const ScaleJob& job) {
    const Axis ax = MakeAxis(job.mX1, job.mX2, job.mWidth);
    const int32_t w = job.mSource.mWidth;
    const BilinearRows rows{job, MakeAxis(job.mY1, job.mY2, job.mHeight), MakeTaps(ax, job.mWidth, 0, w),
                            MakeTaps(ax, job.mWidth, ax.mStep / 2, w)};
    RunTargetRows(job.mHeight, &rows, ScaleFourSampleRows);
}
