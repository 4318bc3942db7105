#pragma once
// The headless device: no sound card; samples are consumed when the engine says how far its
// clock has come, so the output depends only on the clock and the buffers.

#include "platform/audio/audio_backend.h"

namespace audio {

const AudioBackend& HeadlessAudioBackend();

}  // namespace audio
