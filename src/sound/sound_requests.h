#pragma once
// What the sound thread does for each kind of queued request, one handler per kind in a table.

#include <cstdint>

#include "sound/sound_object.h"
#include "sound/state.h"

// Above 0: done; 0: not finished, the request stays at the head for the next cycle; below 0: the
// engine's error number. The caller holds g_EngineLock.
int RunSoundRequest(SoundRequest& request, SoundObject& object, uint32_t now);
