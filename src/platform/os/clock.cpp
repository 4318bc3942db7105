/*
 * Serves time from one of two sources, picked on each call by an atomic flag: the system's
 * monotonic clock or a millisecond counter moved by hand. While the flag is set, sleeps return at
 * once; MonotonicMicros and GetLocalTime ignore it.
 */
#include "platform/os/clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <thread>

namespace os {
namespace {

std::atomic<bool> g_VirtualClock{false};
std::atomic<uint32_t> g_VirtualNow{0};

int64_t RealMicros() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace

uint32_t ClockMs() {
    if (g_VirtualClock.load(std::memory_order_relaxed)) return g_VirtualNow.load(std::memory_order_relaxed);
    // The cast keeps the low 32 bits, so the count returns to 0 after 4294967295, about 49.7 days.
    return static_cast<uint32_t>(RealMicros() / 1000);
}

int64_t ClockMicros() {
    // Widened before multiplying: 5000000 ms becomes 5000000000 us, which 32 bits could not hold.
    if (g_VirtualClock.load(std::memory_order_relaxed))
        return static_cast<int64_t>(g_VirtualNow.load(std::memory_order_relaxed)) * 1000;
    return RealMicros();
}

int64_t MonotonicMicros() { return RealMicros(); }

void SleepUntilMicros(int64_t deadlineUs) {
    if (g_VirtualClock.load(std::memory_order_relaxed) || deadlineUs <= 0) return;
    // An absolute time on the clock RealMicros reads, so a repeated wait keeps its deadline;
    // 2500000 us gives 2 s and 500000000 ns.
    timespec at{};
    at.tv_sec = static_cast<time_t>(deadlineUs / 1000000);
    at.tv_nsec = static_cast<long>(deadlineUs % 1000000) * 1000;
    // A signal that interrupts the sleep does not end it early.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void SleepMs(uint32_t ms) {
    if (g_VirtualClock.load(std::memory_order_relaxed)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void UseVirtualClock(uint32_t startMs) {
    g_VirtualNow.store(startMs);
    g_VirtualClock.store(true);
}

void UseRealClock() { g_VirtualClock.store(false); }

bool VirtualClockInUse() { return g_VirtualClock.load(std::memory_order_relaxed); }

void AdvanceVirtualClock(uint32_t ms) {
    if (g_VirtualClock.load(std::memory_order_relaxed)) g_VirtualNow.fetch_add(ms, std::memory_order_relaxed);
}

LocalTime GetLocalTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // std::tm counts years from 1900 and months from 0; weekdays stay as they are, with Sunday 0.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec,  static_cast<int32_t>(ts.tv_nsec / 1000000)};
}

}  // namespace os
