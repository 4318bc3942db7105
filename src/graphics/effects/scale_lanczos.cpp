#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/effects/scalers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Sinc(double x) { return x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x); }

// sinc(x) * sinc(x / 2) inside |x| < 2.
double LanczosKernel(double x) { return std::fabs(x) < 2 ? Sinc(x) * Sinc(x / 2) : 0.0; }

// The source pixels one target pixel gathers (inside the image) and their 16.16 weights.
struct Taps {
    bool mInside = false;
    int32_t mFirst = 0;
    std::vector<int32_t> mWeights;
    int64_t mWeightSum = 0;
};

// The taps of every target pixel along one side: the kernel is centred on the target pixel's
// centre and widened by the scale factor when reducing.
std::vector<Taps> MakeTaps(int64_t first, int64_t last, int32_t targets, int32_t size) {
    const double scale = static_cast<double>(last - first + 1) / targets;
    const double widen = std::max(scale, 1.0), support = 2 * widen;
    std::vector<Taps> all(static_cast<size_t>(targets));
    for (int32_t i = 0; i < targets; ++i) {
        Taps& t = all[static_cast<size_t>(i)];
        const double centre = static_cast<double>(first) + (i + 0.5) * scale - 0.5;
        const double landing = std::floor(static_cast<double>(first) + (i + 0.5) * scale);
        if (!(landing >= 0 && landing < size)) continue;
        t.mInside = true;
        const auto lo = static_cast<int32_t>(std::max(std::ceil(centre - support), 0.0));
        const auto hi = static_cast<int32_t>(std::min(std::floor(centre + support), size - 1.0));
        t.mFirst = lo;
        for (int32_t p = lo; p <= hi; ++p) {
            const auto weight = static_cast<int32_t>(std::lround(LanczosKernel((p - centre) / widen) * 65536));
            t.mWeights.push_back(weight);
            t.mWeightSum += weight;
        }
    }
    return all;
}

// The weighted sum of one channel divided by the weight sum + 1, kept to 0..255.
uint8_t Normalise(int64_t sum, int64_t weightSum) {
    const int64_t divisor = weightSum + 1;
    if (divisor == 0) return 0;
    return static_cast<uint8_t>(std::clamp<int64_t>(sum / divisor, 0, 255));
}

}  // namespace

// Separable: each target row first gathers its source rows into one line, which the columns
// then gather from.
void ScaleLanczos(const ScaleJob& job) {
    const ImageData& src = job.mSource;
    const std::vector<Taps> columns = MakeTaps(job.mX1 / 100, job.mX2 / 100, job.mWidth, src.mWidth);
    const std::vector<Taps> rows = MakeTaps(job.mY1 / 100, job.mY2 / 100, job.mHeight, src.mHeight);
    std::vector<uint8_t> line(static_cast<size_t>(src.mWidth) * 4);
    for (int32_t j = 0; j < job.mHeight; ++j) {
        const Taps& row = rows[static_cast<size_t>(j)];
        if (!row.mInside) {
            job.ClearRow(j);
            continue;
        }
        for (int32_t x = 0; x < src.mWidth; ++x) {
            int64_t sums[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < row.mWeights.size(); ++k) {
                const uint8_t* p = src.Row(row.mFirst + static_cast<int32_t>(k)) + static_cast<size_t>(x) * 4;
                for (int c = 0; c < 4; ++c) sums[c] += int64_t{row.mWeights[k]} * p[c];
            }
            for (int c = 0; c < 4; ++c) line[static_cast<size_t>(x) * 4 + c] = Normalise(sums[c], row.mWeightSum);
        }
        uint8_t* out = job.TargetRow(j);
        for (const Taps& column : columns) {
            int64_t sums[4] = {0, 0, 0, 0};
            if (column.mInside)
                for (size_t k = 0; k < column.mWeights.size(); ++k) {
                    const uint8_t* p = line.data() + (static_cast<size_t>(column.mFirst) + k) * 4;
                    for (int c = 0; c < 4; ++c) sums[c] += int64_t{column.mWeights[k]} * p[c];
                }
            for (int c = 0; c < 4; ++c) out[c] = column.mInside ? Normalise(sums[c], column.mWeightSum) : 0;
            out += 4;
        }
    }
}
