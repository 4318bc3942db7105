#pragma once
// Pause while the main window is inactive, unless the game keeps running in the background.

#include <cstdint>

// The main window's activation, as the desktop reports it.
void SetMainWindowActive(bool active);
bool MainWindowActive();

// Called once per frame and by every round of the paused wait: starts a pause on the first
// inactive frame and ends it when the window is active again, moving the script timers on.
void UpdatePauseState();

// Installs the paused wait round of the script machine's paused handler list.
void InstallPausedWait();

// Hands the paused duration to the script timers whose stop-while-paused setting is on.
using PauseEndedHook = void (*)(uint32_t pausedMs);
void SetPauseEndedHook(PauseEndedHook hook);
