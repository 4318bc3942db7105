#pragma once
// The sound thread: it runs the queued requests, the fades, the position tracking and the
// refills, cycle after cycle, until the engine ends.
//
// With the desktop device a cycle runs every 3 ms while requests wait, else every 20 ms, at
// the engine clock's time. With the headless device the thread moves the device on itself in
// steps of kSoundStepMs of engine-clock time: a step runs the cycle at its time and then lets
// the device consume the step's samples, and a step is taken only once the clock has passed its
// time. A request runs before the first step whose time is not before the clock time it was
// queued at. When the engine ends, the thread first takes every step up to the clock. Everything
// the thread does is therefore fixed by the clock times of the requests, so under the virtual
// clock a run produces the same samples every time.

#include <cstdint>
#include <mutex>

struct ObjectNode;

inline constexpr uint32_t kSoundStepMs = 5;

// One service cycle at `now` over the sound tree `root` (steps 3 to 8): 0 or an error. With
// `limited`, only requests queued up to `stampLimit` run; `ending` (the last cycle of the run)
// silences and stops every sound. The caller holds g_EngineLock.
int RunSoundCycle(ObjectNode* root, uint32_t now, bool limited, uint32_t stampLimit, bool ending);

// The thread's body; it ends by itself once g_QuitRequested is set or an error was shown.
void SoundThreadMain();

// Headless device: waits (releasing `lock`, which holds g_EngineLock) until the sound thread
// has run every request and step up to the engine clock, so a script reads the same sound state
// on every run. Returns at once for the desktop device or when the thread is not running.
void WaitSoundCaughtUp(std::unique_lock<std::mutex>& lock);
