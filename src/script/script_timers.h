#pragma once
// The four script-visible time bases (pausable timers) and the local time at start-up.

#include <cstdint>

struct ScriptTimer {
    bool mRunning = true;
    uint32_t mStopTime = 0;
    uint32_t mAccumulated = 0;
};

// Start-up: every timer starts from the present clock value.
void StartScriptTimers(uint32_t now);
// Timer k (1..4): (running ? now : stop time) - accumulated; 0 for another k.
uint32_t ScriptTimerValue(uint32_t k, uint32_t now);
void StopScriptTimer(uint32_t k, uint32_t now);
void RunScriptTimer(uint32_t k, uint32_t now);
// The end of an engine pause: the paused time is taken out of every running timer.
void AddPausedTimeToScriptTimers(uint32_t duration);

// Start-up: the local time that system variable 0 reads at elements 8..15.
void RecordLocalStartTime();
