/*
 * Splits one piece of work over worker slots 0 and 1: both receive the same job, and RunPart
 * passes the slot number on as the part to do.
 */
#include "graphics/image_worker_jobs.h"

#include "core/worker_pool.h"

namespace {

struct TwoPartJob {
    void (*mWork)(void* params, int32_t part);
    void* mParams;
};

void RunPart(WorkerTask& task) {
    const auto* job = static_cast<const TwoPartJob*>(task.mParams);
    job->mWork(job->mParams, task.mSlot);
}

}  // namespace

void RegisterImageWorkerJobs() { RegisterWorkerJob(kKcgInflateJob, RunPart); }

bool RunOnTwoWorkers(void (*work)(void* params, int32_t part), void* params) {
    // False means that no part has run.
    if (WorkerCount() < 2) return false;
    // The job lives on this stack frame, so both waits must end before returning.
    TwoPartJob job{work, params};
    StartWorkerSlot(0, kKcgInflateJob, &job);
    StartWorkerSlot(1, kKcgInflateJob, &job);
    WaitWorkerSlot(0);
    WaitWorkerSlot(1);
    return true;
}
