#pragma once
// The worker threads that run row jobs (composition bands, scaling, image inflation) for the
// thread that runs frames. A job is handed to every slot at once and the caller waits until
// every slot is done, so no worker still touches a buffer when the caller goes on; the slots
// of one job work on disjoint row bands.

#include <cstdint>

extern int32_t g_WorkerMax;  // 4, or 1 when the user settings ask for one worker
extern int32_t g_WorkerMin;

// What one slot is asked to do: the job code, its row band and the caller's parameters.
struct WorkerTask {
    int32_t mSlot = 0;
    int32_t mJobCode = 0;
    int32_t mRowBegin = 0;
    int32_t mRowEnd = 0;
    void* mParams = nullptr;
    int32_t mResult = 0;
};

// The job codes the subsystems register (11, 21, 41, 42, 101..104, 1001); a code without a
// routine does nothing.
using WorkerJobRoutine = void (*)(WorkerTask& task);
void RegisterWorkerJob(int32_t jobCode, WorkerJobRoutine routine);

// min(g_WorkerMax, max(g_WorkerMin, processors)).
int32_t ChooseWorkerCount(int32_t processors);

// Starts `count` workers (start-up) and stops them (shutdown: woken with the quit flag set).
bool StartWorkerPool(int32_t count);
void StopWorkerPool();
int32_t WorkerCount();

// Splits `rows` over every worker (slot k takes [k*rows/n, (k+1)*rows/n)) and waits for all.
// Without workers the calling thread runs the whole band itself.
void RunWorkerJob(int32_t jobCode, int32_t rows, void* params);

// One slot on its own (the two-stream image inflation uses slots 0 and 1).
void StartWorkerSlot(int32_t slot, int32_t jobCode, void* params);
int32_t WaitWorkerSlot(int32_t slot);
