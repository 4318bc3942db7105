#pragma once
// The sound subsystem's process-wide state: the request queue between the script thread and the
// sound thread, the focus pause, the headless pacing and the thread itself. Guarded by
// g_EngineLock except where noted. ResetSoundState() gives a test a clean start.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <thread>

struct ObjectNode;
struct SoundObject;

inline constexpr int32_t kSoundQueueSize = 1024;
inline constexpr size_t kSoundRequestTextSize = 256;

struct SoundRequest {
    ObjectNode* mNode = nullptr;
    SoundObject* mObject = nullptr;  // null once the object is gone: the request counts as done
    uint8_t mKind = 0;
    int64_t mArgument = 0;
    std::array<char, kSoundRequestTextSize> mText{};  // NUL-terminated
    uint8_t mDone = 0;
    uint32_t mSerial = 0;  // tells a waiter whether the entry still holds its request
    uint32_t mStamp = 0;   // the engine clock when it was queued
};

extern std::array<SoundRequest, kSoundQueueSize> g_SoundQueue;
extern int32_t g_SoundQueueHead;  // next entry to run
extern int32_t g_SoundQueueTail;  // next free entry
extern uint32_t g_SoundQueueSerial;

// All sound is paused because the window lost the focus or the engine paused.
extern bool g_SoundFocusPaused;
// Headless device: the engine-clock time of the next service step.
extern uint32_t g_SoundStepMs;
// The error the sound thread stopped with (its positive number), 0 while none.
extern int32_t g_SoundErrorNumber;
// Whether the main window is active, asked by the focus pause; null counts as active.
extern bool (*g_SoundWindowActive)();

// Not guarded: started and joined by the start-up and shutdown code only.
extern std::thread g_SoundThread;

// Signalled when a request is queued or done and when the sound thread ends.
std::condition_variable& SoundSignal();

void ResetSoundState();
