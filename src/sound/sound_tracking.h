#pragma once
// Following the play cursor: how far each sound has played in its pass, where a pass ends, and
// when the last pass is over. The caller holds g_EngineLock.

#include "sound/sound_object.h"

// Adds the play cursor's progress since the last reading to the played bytes (a cursor below
// the last one has wrapped round the buffer). False when the cursor cannot be read.
bool CountPlayedBytes(SoundObject& object);

// Step 6 of a service cycle: 0, -310 (no buffer) or -320 (no play cursor).
int FollowPlayPositions(ObjectNode* root);
