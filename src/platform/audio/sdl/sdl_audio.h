#pragma once
// The desktop device through SDL2 audio (PipeWire, PulseAudio or ALSA behind it); SDL's
// callback thread runs the mixer.

#include "platform/audio/audio_backend.h"

namespace audio {

const AudioBackend& SdlAudioBackend();

}  // namespace audio
