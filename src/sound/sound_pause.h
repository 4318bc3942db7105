#pragma once
// Pause and resume. A paused sound gives its buffer back and keeps its file data and the place
// it had reached; resuming builds a new buffer and continues from that place. The pause flag of
// a group holds every sound below it; the focus pause holds all sound while the engine is
// paused or, unless the game plays in the background, while the window is inactive. The caller
// holds g_EngineLock.

#include <cstdint>

#include "sound/sound_object.h"

// Pauses or resumes `object` and everything below it: 0 or an error (-410, -420 pausing;
// -430, -440 resuming).
int PauseTree(SoundObject& object, uint32_t now);
int ResumeTree(SoundObject& object);

// Step 3 of a service cycle: starts or ends the focus pause of all sound below `root`.
int UpdateFocusPause(ObjectNode* root, uint32_t now);
