#pragma once
// SOUND_GET (slot 89): one value of a sound object, or a run of them, into a variable; 0 or ""
// for an object that does not exist.

#include <cstdint>

struct SoundObject;

int8_t SoundGetCommand();

// The size of the sample of `channel` (0 first; a mono sound has only channel 0) in the frame at
// the play cursor, with 8-bit samples centred at 128; -1 when there is no buffer or format, or
// the buffer cannot be read. The caller holds g_EngineLock.
int64_t LevelAtPlayCursor(const SoundObject& object, uint32_t channel);
