// WAVE images: the chunk walker, the conversion of compressed data and the filling.

#include "sound_fuzz.h"
#include "sound/sound_object.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSoundFile(kSoundKindWave, data, size);
    return 0;
}
