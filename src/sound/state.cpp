/*
 * Defines the sound subsystem's shared variables and puts them back to their starting values on
 * request.
 */
#include "sound/state.h"

std::array<SoundRequest, kSoundQueueSize> g_SoundQueue;
int32_t g_SoundQueueHead = 0;
int32_t g_SoundQueueTail = 0;
uint32_t g_SoundQueueSerial = 0;

bool g_SoundFocusPaused = false;
uint32_t g_SoundStepMs = 0;
int32_t g_SoundErrorNumber = 0;
bool (*g_SoundWindowActive)() = nullptr;

std::thread g_SoundThread;

std::condition_variable& SoundSignal() {
    static std::condition_variable signal;
    return signal;
}

// The thread and the signal are left alone: assigning over a thread that is still joinable would
// end the process.
void ResetSoundState() {
    g_SoundQueue.fill(SoundRequest{});
    g_SoundQueueHead = g_SoundQueueTail = 0;
    g_SoundQueueSerial = 0;
    g_SoundFocusPaused = false;
    g_SoundStepMs = 0;
    g_SoundErrorNumber = 0;
    g_SoundWindowActive = nullptr;
}
