/*
 * Combines a movie's volume with its sound group's volume and converts the product to the mixer's
 * attenuation, by a curve chosen by movie mode.
 */
#include "movie/movie_levels.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/audio/audio.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "core/state.h"
#include "sound/sound_levels.h"

int32_t MovieSoundLevel(int32_t movieMode, int32_t volume, int32_t groupVolume) {
    const int32_t scaled = std::clamp(volume, 0, 256) * std::clamp(groupVolume, 0, 256) >> 8;
    if (movieMode != 0) return AttenuationOf(scaled);
    // Volumes 128 and 128 scale to 64, then to 250 of 1000, which is -1204 hundredths.
    const int32_t linear = scaled * 1000 / 256;
    // Keeps 0 away from the logarithm.
    if (linear <= 0) return audio::kVolumeMin;
    const double hundredths = std::round(2000.0 * std::log10(linear / 1000.0));
    return std::clamp(static_cast<int32_t>(hundredths), audio::kVolumeMin, 0);
}

int32_t MovieGroupVolume() {
    if (g_SoundRoot == nullptr) return 256;
    std::lock_guard lock(g_EngineLock);
    const ObjectNode* group = FindChild(g_SoundRoot, "S0");
    // A missing group, or one without sound data, also counts as full volume.
    return group != nullptr && SoundOf(group) != nullptr ? EffectiveVolume(group) : 256;
}
