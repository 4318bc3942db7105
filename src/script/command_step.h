#pragma once
// One step of the running thread: take its command index, advance it, call the command's
// handler from the running list, or from the paused list while the engine pauses.

#include <cstdint>

// The handler's result: 0 go on, non-zero yield. A thread that runs past its script's last
// command stops with 901050, a command index beyond it is damaged data (901040); both are
// reported with the location of the command that led there, -1.
int8_t StepCommand();

// The entry of every command in the paused list: waits while the engine is paused, then runs
// the command's real handler.
int8_t PausedPreStep();
