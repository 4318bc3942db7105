/*
 * Splits the rows of a job over threads that stay alive between jobs. RunWorkerJob gives each slot
 * a row range, starts them all and waits for them all; with no threads it runs the job on the
 * caller. Each slot hands over through three events: start, acknowledge and done. Jobs share the
 * slots, so one job has to finish before the next begins.
 */
#include "core/worker_pool.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

int32_t g_WorkerMax = 4;
int32_t g_WorkerMin = 1;

namespace {

// An auto-reset event: Wait consumes the signal.
class AutoEvent {
public:
    explicit AutoEvent(bool initiallySet) : mSet(initiallySet) {}
    void Set() {
        {
            std::lock_guard lock(mMutex);
            mSet = true;
        }
        mCondition.notify_one();
    }
    void Reset() {
        std::lock_guard lock(mMutex);
        mSet = false;
    }
    void Wait() {
        std::unique_lock lock(mMutex);
        // The test of mSet catches a signal set before the wait began and ignores wake-ups without
        // one.
        mCondition.wait(lock, [this] { return mSet; });
        mSet = false;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mSet;
};

struct WorkerSlot {
    WorkerTask mTask;
    AutoEvent mStart{false};
    AutoEvent mAcknowledge{false};
    // Set from the start, so waiting for a slot that never ran a job returns at once.
    AutoEvent mDone{true};
    std::thread mThread;
};

struct JobEntry {
    int32_t mCode;
    WorkerJobRoutine mRoutine;
};

constexpr size_t kMaxJobKinds = 16;
std::array<JobEntry, kMaxJobKinds> g_Jobs{};
size_t g_JobCount = 0;

std::vector<std::unique_ptr<WorkerSlot>> g_Slots;
bool g_Stopping = false;

// A code that was never registered does nothing, and the result stays 0.
void RunTask(WorkerTask& task) {
    for (size_t i = 0; i < g_JobCount; ++i)
        if (g_Jobs[i].mCode == task.mJobCode) {
            g_Jobs[i].mRoutine(task);
            return;
        }
}

void WorkerLoop(WorkerSlot* slot) {
    for (;;) {
        slot->mStart.Wait();
        // Done has to be cleared before the acknowledge. StartWorkerSlot returns on the
        // acknowledge, and a done still set from the last job would let WaitWorkerSlot return too
        // early.
        slot->mDone.Reset();
        slot->mAcknowledge.Set();
        if (g_Stopping) break;
        RunTask(slot->mTask);
        slot->mDone.Set();
    }
    slot->mDone.Set();
}

}  // namespace

void RegisterWorkerJob(int32_t jobCode, WorkerJobRoutine routine) {
    for (size_t i = 0; i < g_JobCount; ++i)
        if (g_Jobs[i].mCode == jobCode) {
            g_Jobs[i].mRoutine = routine;
            return;
        }
    if (g_JobCount < kMaxJobKinds) g_Jobs[g_JobCount++] = {jobCode, routine};
}

// The maximum is applied last and wins: with the limits 1 and 4, 8 processors give 4 and 0 give 1.
int32_t ChooseWorkerCount(int32_t processors) { return std::min(g_WorkerMax, std::max(g_WorkerMin, processors)); }

bool StartWorkerPool(int32_t count) {
    g_Stopping = false;
    try {
        for (int32_t i = 0; i < count; ++i) {
            // The thread keeps a pointer to its slot, so the slot lives on the heap, where growth
            // of g_Slots does not move it.
            auto slot = std::make_unique<WorkerSlot>();
            slot->mTask.mSlot = i;
            slot->mThread = std::thread(WorkerLoop, slot.get());
            g_Slots.push_back(std::move(slot));
        }
    } catch (const std::system_error&) {
        // Threads started before the failure stay in g_Slots and still need StopWorkerPool to join
        // them.
        return false;
    }
    return true;
}

void StopWorkerPool() {
    // The flag is written before any start event is set, and each worker reads it only after
    // its start event, so every worker sees it.
    g_Stopping = true;
    // All are woken before the first join, so they finish side by side.
    for (auto& slot : g_Slots) slot->mStart.Set();
    for (auto& slot : g_Slots)
        if (slot->mThread.joinable()) slot->mThread.join();
    g_Slots.clear();
}

int32_t WorkerCount() { return static_cast<int32_t>(g_Slots.size()); }

void StartWorkerSlot(int32_t slot, int32_t jobCode, void* params) {
    WorkerSlot& s = *g_Slots[static_cast<size_t>(slot)];
    // The task is written without a lock, so the slot must be idle; the start event then makes the
    // fields visible to the worker.
    s.mTask.mJobCode = jobCode;
    s.mTask.mParams = params;
    s.mTask.mResult = 0;
    s.mStart.Set();
    s.mAcknowledge.Wait();
}

int32_t WaitWorkerSlot(int32_t slot) {
    WorkerSlot& s = *g_Slots[static_cast<size_t>(slot)];
    s.mDone.Wait();
    // The done event stays set between jobs, as it was created.
    s.mDone.Set();
    return s.mTask.mResult;
}

void RunWorkerJob(int32_t jobCode, int32_t rows, void* params) {
    int32_t n = WorkerCount();
    if (n == 0) {
        WorkerTask task{0, jobCode, 0, rows, params, 0};
        RunTask(task);
        return;
    }
    for (int32_t k = 0; k < n; ++k) {
        WorkerSlot& s = *g_Slots[static_cast<size_t>(k)];
        // Each range begins where the one before ends: 10 rows on 4 workers give 0-2, 2-5, 5-7 and
        // 7-10. The product is 64-bit so that it cannot overflow, and with fewer rows than workers
        // some ranges are empty.
        s.mTask.mRowBegin = static_cast<int32_t>(static_cast<int64_t>(k) * rows / n);
        s.mTask.mRowEnd = static_cast<int32_t>(static_cast<int64_t>(k + 1) * rows / n);
        StartWorkerSlot(k, jobCode, params);
    }
    // `params` has to stay valid until the last worker is done, so the call returns only after
    // that.
    for (int32_t k = 0; k < n; ++k) WaitWorkerSlot(k);
}
