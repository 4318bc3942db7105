#pragma once
// The one mixer: every playing buffer is resampled to the device rate (cubic interpolation
// between four neighbouring frames, so rate changes do not alias badly), scaled by its gliding
// left and right gains and summed in floating point. A look-ahead limiter lowers the gain
// smoothly before a sum would pass full scale and lets it recover slowly, instead of clipping;
// a sum that never passes full scale comes out unchanged (kMixerDelayFrames late), so one sound
// at full volume and its own rate is copied sample for sample. Streams are already at the
// device rate: their queued frames are taken one for one.

#include <cstdint>

#include "platform/audio/state.h"

namespace audio {

// Frames over which a volume or pan change glides, and a frequency change.
inline constexpr uint32_t kGainGlideFrames = kDeviceRate / 200;
inline constexpr uint32_t kRateGlideFrames = kDeviceRate / 100;

// Mixes `frames` stereo frames into `out` (16-bit, interleaved) and hands them to the capture.
// The caller holds g_AudioLock.
void RenderLocked(int16_t* out, uint32_t frames);

// Recomputes a buffer's gain and rate targets after a change of volume, pan or frequency.
void RetargetGains(SoundBuffer& buffer);
void RetargetRate(SoundBuffer& buffer);

}  // namespace audio
