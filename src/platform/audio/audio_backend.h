#pragma once
// What an audio backend provides: one record of operations, chosen by OpenDevice. The portable
// part (audio.cpp, mixer.cpp) keeps the buffers and mixes; a backend only opens the device and
// decides when the mixer runs.

#include "platform/audio/audio.h"

namespace audio {

struct AudioBackend {
    OpenResult (*mOpen)();
    void (*mClose)();
    bool mHeadless;
};

}  // namespace audio
