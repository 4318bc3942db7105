/*
 * Keeps the script timers as differences of 32-bit clock readings: mAccumulated holds the starting
 * clock value plus the time spent stopped or paused, so reading a timer is one subtraction and
 * nothing has to tick.
 */
#include "script/script_timers.h"

#include "script/state.h"

namespace {

ScriptTimer* TimerOf(uint32_t k) { return (k >= 1 && k <= g_ScriptTimers.size()) ? &g_ScriptTimers[k - 1] : nullptr; }

}  // namespace

void StartScriptTimers(uint32_t now) {
    for (ScriptTimer& t : g_ScriptTimers) t = ScriptTimer{true, 0, now};
}

uint32_t ScriptTimerValue(uint32_t k, uint32_t now) {
    const ScriptTimer* t = TimerOf(k);
    if (t == nullptr) return 0;
    return (t->mRunning ? now : t->mStopTime) - t->mAccumulated;
}

void StopScriptTimer(uint32_t k, uint32_t now) {
    ScriptTimer* t = TimerOf(k);
    if (t == nullptr || !t->mRunning) return;
    t->mRunning = false;
    t->mStopTime = now;
}

void RunScriptTimer(uint32_t k, uint32_t now) {
    ScriptTimer* t = TimerOf(k);
    if (t == nullptr || t->mRunning) return;
    // Started at 1000, stopped at 1500 and resumed at 1800, the base becomes 1300, so the timer
    // continues from 500.
    t->mAccumulated += now - t->mStopTime;
    t->mStopTime = 0;
    t->mRunning = true;
}

void AddPausedTimeToScriptTimers(uint32_t duration) {
    // A stopped timer is left out because its next resume adds the whole stopped span, pause
    // included.
    for (ScriptTimer& t : g_ScriptTimers)
        if (t.mRunning) t.mAccumulated += duration;
}

void RecordLocalStartTime() { g_StartLocalTime = os::GetLocalTime(); }
