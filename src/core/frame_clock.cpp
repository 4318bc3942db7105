#include "core/frame_clock.h"

#include "core/state.h"
#include "platform/os/clock.h"

namespace {

// A wait of the frame's rest: `ms` from `nowUs` plus the accumulator's fraction of a
// millisecond (16.16). The real clock sleeps to that instant, so a period ends where it should
// whenever the frame reached its wait, and lasts 16.667 ms at 60 per second rather than 16 or
// 17. The virtual clock moves on by the whole milliseconds, one exact period per frame.
void WaitFor(int64_t nowUs, uint32_t ms, uint32_t fraction16) {
    if (os::VirtualClockInUse()) {
        os::AdvanceVirtualClock(ms);
        return;
    }
    const int64_t endMs = nowUs / 1000 + ms;
    os::SleepUntilMicros(endMs * 1000 + static_cast<int64_t>(fraction16) * 1000 / 65536);
}

}  // namespace

bool PaceFrame() {
    int32_t rate = g_FrameRate > 0 ? g_FrameRate : 1;
    uint32_t period16 = 65536000u / static_cast<uint32_t>(rate);
    const int64_t nowUs = os::ClockMicros();
    uint32_t now = static_cast<uint32_t>(nowUs / 1000);
    g_FrameStartTime = g_FrameTime = now;

    g_FrameAccumulator = (g_FrameAccumulator & 0xFFFFu) + period16;
    uint32_t period = g_FrameAccumulator >> 16;
    uint32_t elapsed = now - g_FrameBaseTime;

    if (elapsed < period) {
        WaitFor(nowUs, period - elapsed, g_FrameAccumulator & 0xFFFFu);
        g_FrameBaseTime += period;
        g_FrameTime = os::ClockMs();
        return false;
    }

    uint32_t late = elapsed - period;
    // A long stall moves the base to the present instead of causing a burst of skips.
    if (late >= 250) late = 0;
    bool skip = late >= 3 * period && g_FrameSkipEnabled;
    g_FrameTime = now + late;
    g_FrameBaseTime = now + late;
    return skip;
}

void ResetFrameClock() { g_FrameBaseTime = os::ClockMs(); }
