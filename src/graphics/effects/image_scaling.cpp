/*
 * Chooses the scaler for a kind and offers the scalers a way to share out their target rows.
 * ScaleImage finds the routine in a table and hands it one ScaleJob. A scaler that calls
 * RunTargetRows gets its row routine run either directly or as a worker job, which unpacks the
 * context and passes on the band's rows.
 */
#include <algorithm>

#include "core/worker_pool.h"
#include "graphics/effects/image_effects.h"
#include "graphics/effects/scalers.h"

namespace {

struct ScalerEntry {
    int32_t mKind;
    void (*mRoutine)(const ScaleJob& job);
};

constexpr ScalerEntry kScalers[] = {
    {10, ScaleNearest}, {21, ScaleBilinear}, {31, ScaleBicubic}, {41, ScaleBilinearFourSamples}, {51, ScaleLanczos},
};

// Script coordinates are 64-bit; far beyond any image they change nothing but could overflow
// the 16.16 steps, so they are held to +-2^40 hundredths.
constexpr int64_t kCoordinateLimit = int64_t{1} << 40;

// At the limit, a held value times 65536 is 2^56 and a difference of two is about 2^57, so both
// still fit in 64 bits.
int64_t Held(int64_t v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

constexpr int32_t kScaleRowsJob = 41;

struct TargetRows {
    const void* mContext;
    TargetRowsRoutine mRows;
};

void RunTargetRowsTask(WorkerTask& task) {
    const auto& band = *static_cast<const TargetRows*>(task.mParams);
    band.mRows(band.mContext, task.mRowBegin, task.mRowEnd);
}

}  // namespace

void RegisterScalingWorkerJob() { RegisterWorkerJob(kScaleRowsJob, RunTargetRowsTask); }

void RunTargetRows(int32_t count, const void* context, TargetRowsRoutine rows) {
    if (WorkerCount() <= 1) {
        rows(context, 0, count);
        return;
    }
    // This lives on the stack and the tasks read it through a pointer, so it must outlast every
    // band.
    TargetRows band{context, rows};
    RunWorkerJob(kScaleRowsJob, count, &band);
}

bool ScaleImage(int32_t kind, const ImageData& source, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                int32_t targetWidth, int32_t targetHeight, uint8_t* out, size_t outPitch) {
    // Target sizes below 1 must stop here, because scalers divide by them.
    if (!source.mPixels || out == nullptr || targetWidth < 1 || targetHeight < 1) return false;
    for (const ScalerEntry& e : kScalers) {
        if (e.mKind != kind) continue;
        e.mRoutine({source, Held(x1), Held(y1), Held(x2), Held(y2), targetWidth, targetHeight, out, outPitch});
        return true;
    }
    return false;
}
