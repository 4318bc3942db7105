#pragma once
// The sound subsystem's part of start-up and shutdown.

// The sound-library version probe (one-time tables).
void ProbeSoundLibrary();
// Opens the sound device: 0 ok, non-zero when no sound can be played.
int CreateSoundDevice();
// Allocates the sound command queue and starts the sound thread: 0 ok.
int StartSoundThread();
// Releases the sound device (shutdown, after the sound thread has finished).
void ReleaseSoundDevice();
