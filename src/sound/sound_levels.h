#pragma once
// Volume, pan and frequency of sound objects, turned into the buffer's settings: volume levels
// 0..256 become 4000 * log10(level / 256) hundredths of a decibel, pan 0..512 attenuates the
// far side the same way, frequency 0..512 runs from half to one and a half times the rate.

#include <cstdint>

#include "sound/sound_object.h"

// (enabled ? volume : 0), scaled by the effective volume of every sound ancestor (shift by 8).
int32_t EffectiveVolume(const ObjectNode* node);

// A group applies its children's volumes to them, recursively; a sound sets its buffer to
// `volume` (0 when disabled) scaled by its parent's effective volume.
void ApplyVolume(ObjectNode* node, int32_t volume);
void ApplyPan(const SoundObject& object);
void ApplyFrequency(const SoundObject& object);
// Makes the buffer silent (before it starts, until the fade gives it a volume).
void SilenceBuffer(const SoundObject& object);

// The buffer values.
int32_t AttenuationOf(int32_t level);
int32_t PanValueOf(int32_t pan);
uint32_t FrequencyValueOf(int32_t frequency, uint32_t baseRate);
