#include "core/frame_clock.h"

#include "core/state.h"
#include "platform/os/clock.h"

namespace {

// A wait of the frame's rest. The virtual clock is moved on by it instead, which is what
// makes a run under the virtual clock advance by exactly one period per frame.
void WaitFor(uint32_t ms) {
    if (os::VirtualClockInUse())
        os::AdvanceVirtualClock(ms);
    else
        os::SleepMs(ms);
}

}  // namespace

bool PaceFrame() {
    int32_t rate = g_FrameRate > 0 ? g_FrameRate : 1;
    uint32_t period16 = 65536000u / static_cast<uint32_t>(rate);
    uint32_t now = os::ClockMs();
    g_FrameStartTime = g_FrameTime = now;

    g_FrameAccumulator = (g_FrameAccumulator & 0xFFFFu) + period16;
    uint32_t period = g_FrameAccumulator >> 16;
    uint32_t elapsed = now - g_FrameBaseTime;

    if (elapsed < period) {
        WaitFor(period - elapsed);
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
