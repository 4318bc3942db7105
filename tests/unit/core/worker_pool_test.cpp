/*
 * Checks that the worker pool splits a job's rows into bands without gaps or overlaps, and that
 * single slots hand back their own results. A job is registered under a number, the pool is
 * started, and the job is then run by that number.
 */
#include "core/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct Rows {
    // Plain integers are enough because each row belongs to one band; the task counter is shared
    // by all bands and has to be atomic.
    std::vector<int> mHits;
    std::atomic<int> mTasks{0};
};

void MarkRows(WorkerTask& task) {
    auto* rows = static_cast<Rows*>(task.mParams);
    for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y) rows->mHits[static_cast<size_t>(y)] += 1;
    rows->mTasks.fetch_add(1);
}

TEST(WorkerPool, WorkerCountRule) {
    EXPECT_EQ(ChooseWorkerCount(1), 1);
    EXPECT_EQ(ChooseWorkerCount(2), 2);
    EXPECT_EQ(ChooseWorkerCount(16), 4);
    EXPECT_EQ(ChooseWorkerCount(0), 1);
}

TEST(WorkerPool, EveryRowIsDoneOnceInDisjointBands) {
    RegisterWorkerJob(101, MarkRows);
    for (int32_t workers : {0, 1, 3, 4}) {
        ASSERT_TRUE(StartWorkerPool(workers));
        for (int32_t height : {0, 1, 7, 1080}) {
            Rows rows;
            rows.mHits.assign(static_cast<size_t>(height), 0);
            RunWorkerJob(101, height, &rows);
            for (int32_t y = 0; y < height; ++y) ASSERT_EQ(rows.mHits[static_cast<size_t>(y)], 1) << workers << " " << y;
            // The number of tasks does not depend on the height: four workers and one row still
            // make four tasks, some with an empty band. Without workers a single task does
            // everything.
            EXPECT_EQ(rows.mTasks.load(), workers == 0 ? 1 : workers);
        }
        StopWorkerPool();
        EXPECT_EQ(WorkerCount(), 0);
    }
}

TEST(WorkerPool, SingleSlotsRunAndReturnTheirResult) {
    RegisterWorkerJob(1001, [](WorkerTask& task) { task.mResult = task.mSlot + 10; });
    ASSERT_TRUE(StartWorkerPool(2));
    StartWorkerSlot(0, 1001, nullptr);
    StartWorkerSlot(1, 1001, nullptr);
    EXPECT_EQ(WaitWorkerSlot(0), 10);
    EXPECT_EQ(WaitWorkerSlot(1), 11);
    StopWorkerPool();
}

}  // namespace
