// Ogg Vorbis images: the open checks through vorbisfile's memory callbacks and the decoding.

#include "sound_fuzz.h"
#include "sound/sound_object.h"

// vorbisfile keeps the stream numbers it collected when a damaged file fails while its headers
// are read (a few bytes per failed open; the engine stops after one). That is the library's,
// not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSoundFile(kSoundKindOgg, data, size);
    return 0;
}
