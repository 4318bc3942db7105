#pragma once
// The two-stream inflation of KCG images runs as worker job 1001, one stream per worker.

inline constexpr int kKcgInflateJob = 1001;

// Registers job 1001 with the worker pool (start-up, before the workers start).
void RegisterImageWorkerJobs();
