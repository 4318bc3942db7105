#pragma once
// Pause while the main window is inactive. The shell owns the pause state; the script
// machine's paused handler list waits through PausedWaitRound until the pause ends.

#include <cstdint>

extern bool g_EnginePaused;
// On at start: scripts keep running while the window is inactive.
extern bool g_KeepRunningWhileInactive;

enum class PausedWait : uint8_t {
    Resumed,      // the pause has ended: run the real handler now
    StillPaused,  // wait on (the caller sleeps 10 ms and asks again)
    Yield,        // the engine is ending: the command yields
};

// One round of the wait: update the pause state and pump the desktop's messages.
PausedWait PausedWaitRound();

// The shell installs the real round at start-up; until then the engine is never paused.
using PausedWaitRoundFn = PausedWait (*)();
void SetPausedWaitRound(PausedWaitRoundFn round);
