#include "sound/sound_startup.h"

// The sound output, the sound thread and its queue belong to the sound subsystem, which fills
// these steps. Until they exist the engine runs as with a silent device: nothing is started,
// so shutdown has no sound thread to wait for.
void ProbeSoundLibrary() {}
int CreateSoundDevice() { return 0; }
int StartSoundThread() { return 0; }
void ReleaseSoundDevice() {}
