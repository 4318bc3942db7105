#include "display/scaling.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/worker_pool.h"
#include "display/state.h"
#include "graphics/primitive_table.h"
#include "graphics/state.h"

namespace {

constexpr int32_t kJobNearest = 11;
constexpr int32_t kJobSmooth = 21;

struct NearestRows {
    const uint8_t* mSrc;
    int32_t mSrcWidth, mSrcHeight;
    uint8_t* mDst;
    int32_t mDstWidth;
    const int32_t* mColumns;  // source column of each destination column (-1: outside)
    int64_t mRowStep;         // 16.16
};

void RunNearestRows(WorkerTask& task) {
    const auto& job = *static_cast<const NearestRows*>(task.mParams);
    const size_t srcPitch = static_cast<size_t>(job.mSrcWidth) * 4;
    const size_t dstPitch = static_cast<size_t>(job.mDstWidth) * 4;
    for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y) {
        uint8_t* out = job.mDst + static_cast<size_t>(y) * dstPitch;
        const int64_t row = (static_cast<int64_t>(y) * job.mRowStep) >> 16;
        if (row >= job.mSrcHeight) {
            std::memset(out, 0, dstPitch);
            continue;
        }
        const uint8_t* in = job.mSrc + static_cast<size_t>(row) * srcPitch;
        for (int32_t x = 0; x < job.mDstWidth; ++x) {
            const int32_t column = job.mColumns[x];
            if (column < 0) std::memset(out + static_cast<size_t>(x) * 4, 0, 4);
            else std::memcpy(out + static_cast<size_t>(x) * 4, in + static_cast<size_t>(column) * 4, 4);
        }
    }
}

struct SmoothRows {
    const uint8_t* mSrc;
    size_t mSrcPitch;
    uint8_t* mDst;
    int32_t mDstWidth;
    const uint32_t* mOffsets;   // byte offset of the source pixel of each destination column
    const uint16_t* mWeights;   // the sharpened fraction of each destination column
    const uint16_t* mLaneWeights;  // per column: 256 - fraction four times, the fraction four times
    const uint8_t* mSharpen;
    int64_t mRowNumerator;      // 256 x (H - 1)
    int64_t mRowDenominator;    // h - 1, at least 1
    bool mVector;
};

// The source row and its sharpened fraction for destination row y.
void SourceRow(const SmoothRows& job, int32_t y, size_t& row, uint32_t& weight) {
    const int64_t position = job.mRowNumerator * y / job.mRowDenominator;
    row = static_cast<size_t>(position >> 8);
    weight = job.mSharpen[position & 255];
}

void SmoothRowPlain(const SmoothRows& job, const uint8_t* top, const uint8_t* bottom, uint32_t fy, uint8_t* out) {
    for (int32_t x = 0; x < job.mDstWidth; ++x) {
        const uint8_t* t = top + job.mOffsets[x];
        const uint8_t* b = bottom + job.mOffsets[x];
        const uint32_t fx = job.mWeights[x];
        for (int k = 0; k < 4; ++k) {
            const uint32_t upper = ((256 - fx) * t[k] + fx * t[k + 4]) >> 8;
            const uint32_t lower = ((256 - fx) * b[k] + fx * b[k + 4]) >> 8;
            out[static_cast<size_t>(x) * 4 + static_cast<size_t>(k)] =
                static_cast<uint8_t>(((256 - fy) * upper + fy * lower) >> 8);
        }
    }
}

// Every product is at most 256 x 255 and each weighted pair sums to at most that, so the
// arithmetic fits unsigned 16-bit lanes exactly. Two destination pixels go at once; the
// column weights come ready as lanes (256 - fx four times, then fx four times).
__m128i Across(const uint8_t* row, const uint32_t* offsets, const __m128i* weights, int32_t x) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i left =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[x])), zero),
                        _mm_loadu_si128(weights + x));
    const __m128i right = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[x + 1])), zero),
        _mm_loadu_si128(weights + x + 1));
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right)), 8);
}

void SmoothRowSse2(const SmoothRows& job, const uint8_t* top, const uint8_t* bottom, uint32_t fy, uint8_t* out) {
    const __m128i upperWeight = _mm_set1_epi16(static_cast<int16_t>(256 - fy));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<int16_t>(fy));
    const auto* weights = reinterpret_cast<const __m128i*>(job.mLaneWeights);
    int32_t x = 0;
    for (; x + 1 < job.mDstWidth; x += 2) {
        const __m128i upper = Across(top, job.mOffsets, weights, x);
        const __m128i lower = Across(bottom, job.mOffsets, weights, x);
        __m128i v = _mm_add_epi16(_mm_mullo_epi16(upper, upperWeight), _mm_mullo_epi16(lower, lowerWeight));
        v = _mm_packus_epi16(_mm_srli_epi16(v, 8), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + static_cast<size_t>(x) * 4), v);
    }
    if (x < job.mDstWidth) {
        SmoothRows last = job;
        last.mOffsets += x;
        last.mWeights += x;
        last.mDstWidth = 1;
        SmoothRowPlain(last, top, bottom, fy, out + static_cast<size_t>(x) * 4);
    }
}

void RunSmoothRows(WorkerTask& task) {
    const auto& job = *static_cast<const SmoothRows*>(task.mParams);
    const size_t dstPitch = static_cast<size_t>(job.mDstWidth) * 4;
    for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y) {
        size_t row = 0;
        uint32_t fy = 0;
        SourceRow(job, y, row, fy);
        const uint8_t* top = job.mSrc + row * job.mSrcPitch;
        uint8_t* out = job.mDst + static_cast<size_t>(y) * dstPitch;
        if (job.mVector) SmoothRowSse2(job, top, top + job.mSrcPitch, fy, out);
        else SmoothRowPlain(job, top, top + job.mSrcPitch, fy, out);
    }
}

}  // namespace

const uint8_t* SharpenTable() {
    if (!g_SharpenTableBuilt) {
        for (int f = 0; f < 256; ++f) {
            const double sharpened = std::trunc((f - 128) * 1.25 + 128.0);
            g_SharpenTable[static_cast<size_t>(f)] = static_cast<uint8_t>(std::clamp(sharpened, 0.0, 255.0));
        }
        g_SharpenTableBuilt = true;
    }
    return g_SharpenTable.data();
}

void ScaleNearest(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                  int32_t dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    const int64_t columnStep = (static_cast<int64_t>(srcWidth) << 16) / dstWidth;
    std::vector<int32_t> columns(static_cast<size_t>(dstWidth));
    int64_t position = 0;
    for (int32_t& column : columns) {
        const int64_t c = position >> 16;
        column = c < srcWidth ? static_cast<int32_t>(c) : -1;
        position += columnStep;
    }
    NearestRows job{src, srcWidth, srcHeight, dst, dstWidth, columns.data(),
                    (static_cast<int64_t>(srcHeight) << 16) / dstHeight};
    RunWorkerJob(kJobNearest, dstHeight, &job);
}

void ScaleSmooth(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                 int32_t dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    const uint8_t* sharpen = SharpenTable();
    std::vector<uint32_t> offsets(static_cast<size_t>(dstWidth));
    std::vector<uint16_t> weights(static_cast<size_t>(dstWidth));
    std::vector<uint16_t> laneWeights(static_cast<size_t>(dstWidth) * 8);
    const int64_t columnNumerator = 256 * static_cast<int64_t>(srcWidth - 1);
    const int64_t columnDenominator = dstWidth > 1 ? dstWidth - 1 : 1;
    for (int32_t x = 0; x < dstWidth; ++x) {
        const int64_t position = columnNumerator * x / columnDenominator;
        offsets[static_cast<size_t>(x)] = static_cast<uint32_t>((position >> 8) * 4);
        const uint16_t fraction = sharpen[position & 255];
        weights[static_cast<size_t>(x)] = fraction;
        for (size_t k = 0; k < 4; ++k) {
            laneWeights[static_cast<size_t>(x) * 8 + k] = static_cast<uint16_t>(256 - fraction);
            laneWeights[static_cast<size_t>(x) * 8 + 4 + k] = fraction;
        }
    }
    SmoothRows job{src,
                   static_cast<size_t>(srcWidth) * 4,
                   dst,
                   dstWidth,
                   offsets.data(),
                   weights.data(),
                   laneWeights.data(),
                   sharpen,
                   256 * static_cast<int64_t>(srcHeight - 1),
                   dstHeight > 1 ? dstHeight - 1 : 1,
                   g_PrimitiveTier != kTierPlain};
    if (job.mVector) {
        RunWorkerJob(kJobSmooth, dstHeight, &job);
    } else {
        WorkerTask task{0, kJobSmooth, 0, dstHeight, &job, 0};
        RunSmoothRows(task);
    }
}

void RegisterScalingJobs() {
    RegisterWorkerJob(kJobNearest, &RunNearestRows);
    RegisterWorkerJob(kJobSmooth, &RunSmoothRows);
}
