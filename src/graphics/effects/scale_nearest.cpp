/*
 * Copies one source pixel to each target pixel, picked by cutting a 16.16 position to a whole
 * pixel. ScaleNearest maps the columns once; the row bands then share that table read-only and
 * work out their own source rows.
 */
#include <vector>

#include "graphics/effects/scalers.h"

namespace {

struct NearestRows {
    const ScaleJob& mJob;
    std::vector<int32_t> mColumns;  // the source column of every target column, -1 outside the image
    int64_t mFirstRow, mRowStep;
};

void ScaleNearestRows(const void* context, int32_t begin, int32_t end) {
    const auto& n = *static_cast<const NearestRows*>(context);
    const ScaleJob& job = n.mJob;
    for (int32_t j = begin; j < end; ++j) {
        const int64_t y = n.mFirstRow + ((j * n.mRowStep) >> 16);
        // The row is checked before its source pointer is formed; a row outside the image is
        // zeroed whole.
        if (!job.InsideRows(y)) {
            job.ClearRow(j);
            continue;
        }
        const uint8_t* src = job.mSource.Row(static_cast<int32_t>(y));
        uint8_t* out = job.TargetRow(j);
        for (int32_t column : n.mColumns) {
            if (column < 0) std::memset(out, 0, 4);
            else std::memcpy(out, src + static_cast<size_t>(column) * 4, 4);
            out += 4;
        }
    }
}

}  // namespace

void ScaleNearest(const ScaleJob& job) {
    const int64_t x1 = job.mX1 / 100, y1 = job.mY1 / 100;
    const int64_t stepX = FixedStep(job.mX2 / 100 - x1 + 1, job.mWidth);
    NearestRows rows{job, std::vector<int32_t>(static_cast<size_t>(job.mWidth)), y1,
                     FixedStep(job.mY2 / 100 - y1 + 1, job.mHeight)};
    for (int32_t i = 0; i < job.mWidth; ++i) {
        // Two source pixels over four targets give a step of 32768, so the columns are x1, x1, x1
        // + 1, x1 + 1.
        const int64_t x = x1 + ((i * stepX) >> 16);
        rows.mColumns[static_cast<size_t>(i)] = job.InsideColumns(x) ? static_cast<int32_t>(x) : -1;
    }
    RunTargetRows(job.mHeight, &rows, ScaleNearestRows);
}
