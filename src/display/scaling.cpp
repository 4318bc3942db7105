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

// A task writes only the destination rows in its range, so tasks with separate ranges share
// nothing but the read-only job.
void RunNearestRows(WorkerTask& task) {
    const auto& job = *static_cast<const NearestRows*>(task.mParams);
    const size_t srcPitch = static_cast<size_t>(job.mSrcWidth) * 4;
    const size_t dstPitch = static_cast<size_t>(job.mDstWidth) * 4;
    for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y) {
        uint8_t* out = job.mDst + static_cast<size_t>(y) * dstPitch;
        // Dropping the 16 fraction bits rounds down: from 3 rows to 2 the step is 98304, so y = 1
        // stands at 1.5 and reads row 1.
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

// The arrays belong to ScaleSmooth and must outlive every task. mLaneWeights holds the same
// fractions as mWeights, laid out for the vector code, so the two have to be filled together.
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
    // Using sizes less one makes the first and last rows of both pictures coincide. From 100 rows
    // to 199, y = 3 gives 25344 * 3 / 198 = 384, which is row 1 with fraction 128; y = 198 gives
    // row 99 with fraction 0.
    const int64_t position = job.mRowNumerator * y / job.mRowDenominator;
    row = static_cast<size_t>(position >> 8);
    weight = job.mSharpen[position & 255];
}

// One source row interpolated across into destination columns [begin, end): each result is a
// byte, so the filtered row is kept as bytes.
void AcrossPlain(const SmoothRows& job, const uint8_t* row, int32_t begin, int32_t end, uint8_t* out) {
    for (int32_t x = begin; x < end; ++x) {
        const uint8_t* p = row + job.mOffsets[x];
        const uint32_t fx = job.mWeights[x];
        for (size_t k = 0; k < 4; ++k)
            out[static_cast<size_t>(x) * 4 + k] = static_cast<uint8_t>(((256 - fx) * p[k] + fx * p[k + 4]) >> 8);
    }
}

// Two filtered rows interpolated down into `bytes` destination bytes.
void DownPlain(const uint8_t* upper, const uint8_t* lower, uint32_t fy, size_t begin, size_t bytes, uint8_t* out) {
    for (size_t i = begin; i < bytes; ++i) out[i] = static_cast<uint8_t>(((256 - fy) * upper[i] + fy * lower[i]) >> 8);
}

// Every product is at most 256 x 255 and each weighted pair sums to at most that, so the
// arithmetic fits unsigned 16-bit lanes exactly. Two destination pixels go at once; the
// column weights come ready as lanes (256 - fx four times, then fx four times).
__m128i AcrossPair(const uint8_t* row, const uint32_t* offsets, const __m128i* weights, int32_t x) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i left =
        _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[x])), zero),
                        _mm_loadu_si128(weights + x));
    const __m128i right = _mm_mullo_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + offsets[x + 1])), zero),
        _mm_loadu_si128(weights + x + 1));
    return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right)), 8);
}

void AcrossSse2(const SmoothRows& job, const uint8_t* row, uint8_t* out) {
    const auto* weights = reinterpret_cast<const __m128i*>(job.mLaneWeights);
    int32_t x = 0;
    for (; x + 3 < job.mDstWidth; x += 4) {
        const __m128i v = _mm_packus_epi16(AcrossPair(row, job.mOffsets, weights, x),
                                           AcrossPair(row, job.mOffsets, weights, x + 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<size_t>(x) * 4), v);
    }
    AcrossPlain(job, row, x, job.mDstWidth, out);
}

void DownSse2(const uint8_t* upper, const uint8_t* lower, uint32_t fy, size_t bytes, uint8_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upperWeight = _mm_set1_epi16(static_cast<int16_t>(256 - fy));
    const __m128i lowerWeight = _mm_set1_epi16(static_cast<int16_t>(fy));
    auto mix = [&](__m128i u, __m128i l) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(u, upperWeight), _mm_mullo_epi16(l, lowerWeight)), 8);
    };
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        const __m128i lo = mix(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    DownPlain(upper, lower, fy, i, bytes, out);
}

// The source rows of one band filtered across, each once: destination rows step down the
// source, so the two most recent filtered rows are all that the next row can ask for again.
class FilteredRows {
public:
    explicit FilteredRows(const SmoothRows& job) : mJob(job), mBytes(static_cast<size_t>(job.mDstWidth) * 4 * 2) {}

    const uint8_t* Row(size_t row) {
        for (size_t k = 0; k < 2; ++k)
            if (mRows[k] == static_cast<int64_t>(row)) return Slot(k);
        // Rows only grow down a band, so the lower of the two kept rows is the one not needed.
        const size_t k = mRows[0] < mRows[1] ? 0 : 1;
        const uint8_t* source = mJob.mSrc + row * mJob.mSrcPitch;
        if (mJob.mVector) AcrossSse2(mJob, source, Slot(k));
        else AcrossPlain(mJob, source, 0, mJob.mDstWidth, Slot(k));
        mRows[k] = static_cast<int64_t>(row);
        return Slot(k);
    }

private:
    uint8_t* Slot(size_t k) { return mBytes.data() + k * (mBytes.size() / 2); }

    const SmoothRows& mJob;
    std::vector<uint8_t> mBytes;
    int64_t mRows[2] = {-1, -1};
};

void RunSmoothRows(WorkerTask& task) {
    const auto& job = *static_cast<const SmoothRows*>(task.mParams);
    const size_t dstPitch = static_cast<size_t>(job.mDstWidth) * 4;
    FilteredRows filtered(job);
    for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y) {
        size_t row = 0;
        uint32_t fy = 0;
        SourceRow(job, y, row, fy);
        const uint8_t* upper = filtered.Row(row);
        uint8_t* out = job.mDst + static_cast<size_t>(y) * dstPitch;
        // With no weight below, the row below (perhaps the spare row) adds nothing.
        if (fy == 0) {
            std::memcpy(out, upper, dstPitch);
            continue;
        }
        const uint8_t* lower = filtered.Row(row + 1);
        if (job.mVector) DownSse2(upper, lower, fy, dstPitch, out);
        else DownPlain(upper, lower, fy, 0, dstPitch, out);
    }
}

}  // namespace

const uint8_t* SharpenTable() {
    if (!g_SharpenTableBuilt) {
        for (int f = 0; f < 256; ++f) {
            // Stretches fractions away from the middle, which narrows the blended zone between
            // pixels: 64 becomes 48 and 128 stays. Up to 26 the result is 0, and from 230 on it is
            // 255.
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
    // In 16.16 steps, 640 columns to 1280 give 32768, so destination columns 2 and 3 both read
    // source column 1.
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
    // The job and its column array are locals, so RunWorkerJob must not return before every row is
    // done.
    RunWorkerJob(kJobNearest, dstHeight, &job);
}

void ScaleSmooth(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, uint8_t* dst, int32_t dstWidth,
                 int32_t dstHeight) {
    if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
    // Fetched before any row runs, so the table is complete when the tasks read it.
    const uint8_t* sharpen = SharpenTable();
    std::vector<uint32_t> offsets(static_cast<size_t>(dstWidth));
    std::vector<uint16_t> weights(static_cast<size_t>(dstWidth));
    std::vector<uint16_t> laneWeights(static_cast<size_t>(dstWidth) * 8);
    const int64_t columnNumerator = 256 * static_cast<int64_t>(srcWidth - 1);
    // A single destination column would make this zero; 1 avoids the division by zero and selects
    // source column 0.
    const int64_t columnDenominator = dstWidth > 1 ? dstWidth - 1 : 1;
    for (int32_t x = 0; x < dstWidth; ++x) {
        const int64_t position = columnNumerator * x / columnDenominator;
        // The whole part becomes a byte offset at four bytes a pixel; the low 8 bits pick the
        // sharpened fraction.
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
        // One task covers all rows on the calling thread.
        WorkerTask task{0, kJobSmooth, 0, dstHeight, &job, 0};
        RunSmoothRows(task);
    }
}

void RegisterScalingJobs() {
    RegisterWorkerJob(kJobNearest, &RunNearestRows);
    RegisterWorkerJob(kJobSmooth, &RunSmoothRows);
}
