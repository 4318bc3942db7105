#include <vector>

#include "graphics/effects/scalers.h"

void ScaleNearest(const ScaleJob& job) {
    const int64_t x1 = job.mX1 / 100, y1 = job.mY1 / 100;
    const int64_t stepX = FixedStep(job.mX2 / 100 - x1 + 1, job.mWidth);
    const int64_t stepY = FixedStep(job.mY2 / 100 - y1 + 1, job.mHeight);
    // The source column of every target column, -1 where it falls outside the image.
    std::vector<int32_t> columns(static_cast<size_t>(job.mWidth));
    for (int32_t i = 0; i < job.mWidth; ++i) {
        const int64_t x = x1 + ((i * stepX) >> 16);
        columns[static_cast<size_t>(i)] = job.InsideColumns(x) ? static_cast<int32_t>(x) : -1;
    }
    for (int32_t j = 0; j < job.mHeight; ++j) {
        const int64_t y = y1 + ((j * stepY) >> 16);
        if (!job.InsideRows(y)) {
            job.ClearRow(j);
            continue;
        }
        const uint8_t* src = job.mSource.Row(static_cast<int32_t>(y));
        uint8_t* out = job.TargetRow(j);
        for (int32_t column : columns) {
            if (column < 0) std::memset(out, 0, 4);
            else std::memcpy(out, src + static_cast<size_t>(column) * 4, 4);
            out += 4;
        }
    }
}
