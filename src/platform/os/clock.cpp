/*
 * Supplies the time, from the system's clocks or from a counter that moves only when told to. One
 * atomic flag decides which of them ClockMs reads and whether SleepMs waits, while GetLocalTime
 * reads the system's calendar time in either mode.
 */
#include "platform/os/clock.h"

#include <atomic>
#include <ctime>
#include <thread>

namespace os {
namespace {

std::atomic<bool> g_VirtualClock{false};
std::atomic<uint32_t> g_VirtualNow{0};

}  // namespace

uint32_t ClockMs() {
    if (g_VirtualClock.load(std::memory_order_relaxed)) return g_VirtualNow.load(std::memory_order_relaxed);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // Keeping the low 32 bits makes the count wrap after about 49.7 days; unsigned subtraction
    // still gives correct spans across the wrap.
    return static_cast<uint32_t>(ms);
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
    // The C library counts years from 1900 and months from 0.
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                     tm.tm_hour,        tm.tm_min,     tm.tm_sec,  static_cast<int32_t>(ts.tv_nsec / 1000000)};
}

}  // namespace os
