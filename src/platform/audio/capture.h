#pragma once
// The WAVE capture of the mixer's output (the engine's --audio-capture).

#include <cstdint>

namespace audio {

// Appends mixed frames to the capture file, when one is open. The caller holds g_AudioLock.
void CaptureLocked(const int16_t* frames, uint32_t count);

}  // namespace audio
