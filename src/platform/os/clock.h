#pragma once
// The engine's clock: milliseconds as an unsigned 32-bit count that wraps, monotonic.
// With the virtual clock (tests, recorded runs) time advances only when the frame pacing
// says so, and sleeps return at once, so a run is the same on every machine.

#include <cstdint>

namespace os {

uint32_t ClockMs();
void SleepMs(uint32_t ms);

// The engine's clock in microseconds (64 bits, no wrap); its milliseconds are those of
// ClockMs. Under the virtual clock: the virtual milliseconds times 1000.
int64_t ClockMicros();
// Sleeps until ClockMicros reaches `deadlineUs` (at once when it has); returns at once under
// the virtual clock.
void SleepUntilMicros(int64_t deadlineUs);
// The real monotonic clock in microseconds, also under the virtual clock: how long work takes.
int64_t MonotonicMicros();

// Switches to the virtual clock, which starts at `startMs`.
void UseVirtualClock(uint32_t startMs = 0);
bool VirtualClockInUse();
// Back to the real clock (a test that used the virtual one cleans up with it).
void UseRealClock();
// Moves the virtual clock forward; ignored on the real clock.
void AdvanceVirtualClock(uint32_t ms);

struct LocalTime {
    int32_t mYear, mMonth, mDay, mDayOfWeek, mHour, mMinute, mSecond, mMilliseconds;
};
LocalTime GetLocalTime();

}  // namespace os
