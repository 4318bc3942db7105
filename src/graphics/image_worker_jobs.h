#pragma once
// The image decoding that runs on the worker pool: the two-stream inflation of KCG images, as
// worker job 1001, one stream per worker.

#include <cstdint>

inline constexpr int kKcgInflateJob = 1001;

// Registers job 1001 with the worker pool (start-up, before the workers start).
void RegisterImageWorkerJobs();

// The two threads the KCG decoder may ask for (RunTwoAtOnce): worker slots 0 and 1, when the
// pool has at least two workers.
bool RunOnTwoWorkers(void (*work)(void* params, int32_t part), void* params);
