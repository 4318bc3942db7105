#pragma once
// Starting, fading and stopping sound objects. Fades move the volume by a step in 1/1024 volume
// units per millisecond from a start volume and a start time; the caller holds g_EngineLock.

#include <cstdint>

#include "sound/sound_object.h"

// The play request with a fade-in time: 1 done, 0 when a fading-out sound was stopped and the
// request must run again, or an error (-110 an idle sound, -120 a loaded one).
int PlaySound(SoundObject& object, int32_t fadeMs, uint32_t now);
// Fades a playing sound to silence over `fadeMs`, then stops it; idle and loaded sounds ignore it.
void FadeOutSound(SoundObject& object, int32_t fadeMs, uint32_t now);
// Advances the fades of every sound below `root` (a paused fade keeps its place).
void UpdateFades(ObjectNode* root, uint32_t now);
// Releases the buffer and data and makes the object idle.
void StopSound(SoundObject& object);
// Silences and stops every sound below `root` (the engine is ending).
void StopAllSound(ObjectNode* root);
