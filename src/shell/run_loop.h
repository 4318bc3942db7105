#pragma once
// The run loop: the desktop's events are drained, input is sampled and one engine frame runs,
// again and again; frame pacing inside the frame is the only wait.

#include <cstdint>

// Drains the desktop's events; answers g_Running.
bool PumpMessages();

// One engine frame; true when the engine must stop.
bool RunFrame();

// Runs frames until the main window is gone. `frameLimit` >= 0 ends the run after that many
// frames (the test safety net); the answer is then true.
bool RunLoop(int64_t frameLimit);

// Asks the engine to end: the quit flag is set and the main window closes at once.
void RequestQuit();

// Starts the frame thread (frames on their own thread, the main thread pumps and samples).
bool StartFrameThread();
void WaitForFrameThread();
