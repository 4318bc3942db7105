#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/effects/effect_filters.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// The offset of one row or column: trunc(amplitude * wave(degrees)), the angle in single precision.
int64_t WaveOffset(int32_t amplitude, int64_t degrees, double (*wave)(double)) {
    const float radians = static_cast<float>(degrees) * kDegreesToRadians;
    return static_cast<int64_t>(std::trunc(static_cast<double>(amplitude) * wave(static_cast<double>(radians))));
}

double Sine(double x) { return std::sin(x); }
double Cosine(double x) { return std::cos(x); }

// The source column of a shifted row: never left of 0; past the rectangle's right edge the
// column before that edge (0 for a one-pixel-wide image).
int32_t WaveColumn(int64_t column, int32_t x2) {
    if (column < 0) return 0;
    if (column > x2) return std::max(x2 - 1, 0);
    return static_cast<int32_t>(column);
}

struct WaveOffsets {
    std::vector<int64_t> mRows;     // horizontal shift of each result row
    std::vector<int64_t> mColumns;  // vertical shift of each result column
};

WaveOffsets MakeOffsets(const FilterInput& in, bool rows, bool columns) {
    const EffectRect& r = in.mRect;
    WaveOffsets o;
    o.mRows.assign(static_cast<size_t>(r.Height()), 0);
    o.mColumns.assign(static_cast<size_t>(r.Width()), 0);
    if (rows)
        for (int32_t j = 0; j < r.Height(); ++j)
            o.mRows[static_cast<size_t>(j)] = WaveOffset(in.mValue, int64_t{r.mY1} + in.mSecond + j, Sine);
    if (columns)
        for (int32_t i = 0; i < r.Width(); ++i)
            o.mColumns[static_cast<size_t>(i)] = WaveOffset(in.mValue, int64_t{r.mX1} + in.mSecond + i, Cosine);
    return o;
}

// Result pixel (i, j) reads column i + row shift (the column counted from the rectangle's left
// edge, as the image origin) and row y1 + j + column shift, kept inside the rectangle's rows.
void Wave(const FilterInput& in, uint8_t* out, bool rows, bool columns) {
    const EffectRect& r = in.mRect;
    const WaveOffsets o = MakeOffsets(in, rows, columns);
    for (int32_t j = 0; j < r.Height(); ++j) {
        for (int32_t i = 0; i < r.Width(); ++i, out += 4) {
            const int32_t x = rows ? WaveColumn(i + o.mRows[static_cast<size_t>(j)], r.mX2) : i;
            const int64_t row = int64_t{r.mY1} + j + o.mColumns[static_cast<size_t>(i)];
            const auto y = static_cast<int32_t>(std::clamp<int64_t>(row, r.mY1, r.mY2));
            std::memcpy(out, SourcePixel(in.mSource, x, y), 4);
        }
    }
}

}  // namespace

void FilterWaveHorizontal(const FilterInput& in, uint8_t* out) { Wave(in, out, true, false); }
void FilterWaveVertical(const FilterInput& in, uint8_t* out) { Wave(in, out, false, true); }
void FilterWaveBoth(const FilterInput& in, uint8_t* out) { Wave(in, out, true, true); }

void FilterSwirl(const FilterInput& in, uint8_t* out) {
    const EffectRect& r = in.mRect;
    const int32_t w = r.Width(), h = r.Height(), cx = w / 2, cy = h / 2;
    // The turn falls off from V tenths of a degree at the centre to 0 at the corners.
    const double diagonal = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h);
    const auto steps = static_cast<int32_t>(std::floor((diagonal + 1) / 2)) + 1;
    std::vector<int32_t> cosines(static_cast<size_t>(steps)), sines(static_cast<size_t>(steps));
    for (int32_t k = 0; k < steps; ++k) {
        const double degrees = (in.mValue / 10.0) * (1.0 - static_cast<double>(k) / steps);
        const double radians = degrees * (3.14159265358979323846 / 180.0);
        cosines[static_cast<size_t>(k)] = static_cast<int32_t>(std::cos(radians) * 256);
        sines[static_cast<size_t>(k)] = static_cast<int32_t>(std::sin(radians) * 256);
    }
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i, out += 4) {
            const int64_t dx = i - cx, dy = j - cy;
            const auto distance = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            const auto k = static_cast<size_t>(std::min(distance, steps - 1));
            const int64_t sx = cx + ((-dy * sines[k] + dx * cosines[k]) >> 8);
            const int64_t sy = cy + ((dx * sines[k] + dy * cosines[k]) >> 8);
            // Read from the image origin with the image's own rows, so a rectangle smaller than
            // the image never reads outside it.
            const auto x = static_cast<int32_t>(std::clamp<int64_t>(sx, 0, w - 1));
            const auto y = static_cast<int32_t>(std::clamp<int64_t>(sy, 0, h - 1));
            std::memcpy(out, SourcePixel(in.mSource, x, y), 4);
        }
    }
}
