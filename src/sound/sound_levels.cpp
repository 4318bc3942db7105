/*
 * Converts levels into buffer settings and applies them to a sound's buffer, if it has one.
 * Volumes combine down the tree: a sound's level is scaled by the groups above it, so changing a
 * group means applying its sounds again.
 */
#include "sound/sound_levels.h"

#include <algorithm>
#include <cmath>

int32_t AttenuationOf(int32_t level) {
    // The logarithm has no finite value at 0.
    if (level <= 0) return audio::kVolumeMin;
    // Level 128 gives 4000 * log10(0.5), cut to -1204; the clamp holds levels above 256 at 0.
    double a = 4000.0 * std::log10(level / 256.0);
    return std::clamp(static_cast<int32_t>(a), audio::kVolumeMin, 0);
}

int32_t PanValueOf(int32_t pan) {
    if (pan < 0 || pan > 512) return 0;
    // Pan 128 gives -1204, its mirror 384 gives 1204, and 256 gives 0.
    int32_t a = AttenuationOf(pan <= 256 ? pan : 512 - pan);
    return pan <= 256 ? a : -a;
}

uint32_t FrequencyValueOf(int32_t frequency, uint32_t baseRate) {
    if (frequency < 0 || frequency > 512) frequency = 256;
    // At a rate of 44100, 0 gives 22050 and 512 gives 66150.
    int64_t hz = static_cast<int64_t>(baseRate) + (frequency - 256) * static_cast<int64_t>(baseRate / 2) / 256;
    return static_cast<uint32_t>(std::clamp<int64_t>(hz, audio::kFrequencyMin, audio::kFrequencyMax));
}

int32_t EffectiveVolume(const ObjectNode* node) {
    const SoundObject* object = SoundOf(node);
    if (object == nullptr) return 256;
    int32_t own = object->mEnabled ? object->mVolume : 0;
    const ObjectNode* parent = node->mParent;
    if (SoundOf(parent) == nullptr) return own;
    // 128 under a top group at 128 gives 64; a disabled group gives 0.
    return own * EffectiveVolume(parent) >> 8;
}

void ApplyVolume(ObjectNode* node, int32_t volume) {
    SoundObject* object = SoundOf(node);
    if (object == nullptr) return;
    if (node->mKind == kNodeFolder) {
        // The group's own level enters through EffectiveVolume, so it must be in the record before
        // this call; `volume` is not used here.
        for (ObjectNode* child = node->mFirstChild; child != nullptr; child = child->mNext) {
            if (const SoundObject* c = SoundOf(child)) ApplyVolume(child, c->mVolume);
        }
        return;
    }
    if (object->mStream.mBuffer == audio::kNoBuffer) return;
    int32_t level = object->mEnabled ? volume : 0;
    if (SoundOf(node->mParent) != nullptr) level = level * EffectiveVolume(node->mParent) >> 8;
    audio::SetVolume(object->mStream.mBuffer, AttenuationOf(level));
}

void ApplyPan(const SoundObject& object) {
    if (object.mStream.mBuffer != audio::kNoBuffer) audio::SetPan(object.mStream.mBuffer, PanValueOf(object.mPan));
}

void ApplyFrequency(const SoundObject& object) {
    if (object.mStream.mBuffer == audio::kNoBuffer) return;
    audio::SetFrequency(object.mStream.mBuffer, FrequencyValueOf(object.mFrequency, object.mStream.mFormat.mRate));
}

void SilenceBuffer(const SoundObject& object) {
    if (object.mStream.mBuffer != audio::kNoBuffer) audio::SetVolume(object.mStream.mBuffer, audio::kVolumeMin);
}
