#include "sound/sound_service.h"

#include <chrono>

#include "core/error_report.h"
#include "core/state.h"
#include "platform/audio/audio.h"
#include "platform/os/clock.h"
#include "script/state.h"
#include "sound/sound_errors.h"
#include "sound/sound_object.h"
#include "sound/sound_pause.h"
#include "sound/sound_playback.h"
#include "sound/sound_queue.h"
#include "sound/sound_stream.h"
#include "sound/sound_tracking.h"
#include "sound/state.h"

namespace {

using std::chrono::milliseconds;

bool After(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

// One round of the headless pacing: a due request, else a step the clock has passed, else (the
// engine ending) the last cycle, which silences everything, else a short wait for the clock or
// a new request. `finished` tells that the last cycle ran.
int HeadlessRound(std::unique_lock<std::mutex>& lock, bool& finished) {
    if (g_SoundRoot == nullptr) {
        finished = g_QuitRequested;
        if (!finished) SoundSignal().wait_for(lock, milliseconds(1));
        return 0;
    }
    if (SoundRequestDue(true, g_SoundStepMs)) return RunQueuedCommands(g_SoundStepMs, true, g_SoundStepMs);
    // Steps still due when the engine ends play on: they were due before it ended.
    if (After(os::ClockMs(), g_SoundStepMs)) {
        int result = RunSoundCycle(g_SoundRoot, g_SoundStepMs, true, g_SoundStepMs, false);
        g_SoundStepMs += kSoundStepMs;
        audio::HeadlessAdvanceTo(g_SoundStepMs);
        SoundSignal().notify_all();
        return result;
    }
    // Ending: everything up to the clock has been played, so the capture of a run under the
    // virtual clock always ends at the same sample.
    if (g_QuitRequested) {
        finished = true;
        return RunSoundCycle(g_SoundRoot, g_SoundStepMs, true, g_SoundStepMs, true);
    }
    SoundSignal().wait_for(lock, milliseconds(1));
    return 0;
}

int DesktopRound(std::unique_lock<std::mutex>& lock, bool& finished) {
    finished = g_QuitRequested;
    bool pending = g_SoundQueueHead != g_SoundQueueTail;
    if (!finished) SoundSignal().wait_for(lock, milliseconds(pending ? 3 : 20));
    if (g_SoundRoot == nullptr) return 0;
    return RunSoundCycle(g_SoundRoot, os::ClockMs(), false, 0, finished);
}

void ReleaseAllSound() {
    if (g_SoundRoot == nullptr) return;
    ForEachSoundBelow(g_SoundRoot, [](SoundObject& o) { ReleaseSoundData(o); });
}

}  // namespace

int RunSoundCycle(ObjectNode* root, uint32_t now, bool limited, uint32_t stampLimit, bool ending) {
    if (int r = UpdateFocusPause(root, now); r < 0) return r;
    if (int r = RunQueuedCommands(now, limited, stampLimit); r < 0) return r;
    UpdateFades(root, now);
    if (int r = FollowPlayPositions(root); r < 0) return r;
    if (int r = RefillBuffers(root); r < 0) return r;
    if (ending) StopAllSound(root);
    return 0;
}

void SoundThreadMain() {
    std::unique_lock lock(g_EngineLock);
    bool headless = audio::DeviceHeadless();
    if (headless) g_SoundStepMs = audio::HeadlessDeviceMs();
    // A script may already wait for the thread to catch up, measured by the step time before
    // this one was set.
    SoundSignal().notify_all();
    for (;;) {
        bool finished = false;
        int result = headless ? HeadlessRound(lock, finished) : DesktopRound(lock, finished);
        if (result < 0) {
            g_SoundErrorNumber = -result;
            lock.unlock();
            ReportSoundError(-result);
            lock.lock();
            QuitAfterFailure();
            break;
        }
        if (finished) break;
    }
    ReleaseAllSound();
    g_SoundThreadDone = 1;
    lock.unlock();
    SoundSignal().notify_all();
}

void WaitSoundCaughtUp(std::unique_lock<std::mutex>& lock) {
    if (!audio::DeviceHeadless()) return;
    SoundSignal().wait(lock, [] {
        if (g_SoundThreadDone != 0) return true;
        return !SoundRequestDue(true, g_SoundStepMs) && !After(os::ClockMs(), g_SoundStepMs);
    });
}
