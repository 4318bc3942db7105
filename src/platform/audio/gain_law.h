#pragma once
// How the buffer settings in hundredths of a decibel become amplitude factors.

#include <cstdint>

namespace audio {

// 10^(hundredths / 2000); kVolumeMin and below are silence (exactly 0), 0 and above full (1).
float AmplitudeOf(int32_t hundredthsDb);

// The factors of the left and right side for a pan: a negative pan attenuates the right side
// by its amount, a positive pan the left side, so kPanLeft leaves only the left side.
void PanFactors(int32_t pan, float& left, float& right);

}  // namespace audio
