#pragma once
// The sound level of a movie's volume 0..256, as the player of each movie mode took it:
// mode 1 4000 x log10(volume / 256) hundredths of a decibel (0 is silence, -10000), mode 0 the
// linear level volume x 1000 / 256 of 1000. The volume is first scaled by the sound tree's
// "S0" group, the group every sound of a game lives in, so a game's master volume and its
// switch hold for its movies too.

#include <cstdint>

// Hundredths of a decibel for the mixer.
int32_t MovieSoundLevel(int32_t movieMode, int32_t volume, int32_t groupVolume);
// The effective volume of "S0" (256 when there is no sound tree).
int32_t MovieGroupVolume();
