/*
 * Turns volume and pan settings into linear factors, which the mixer multiplies into its gains.
 */
#include "platform/audio/gain_law.h"

#include <cmath>

#include "platform/audio/audio.h"

namespace audio {

float AmplitudeOf(int32_t hundredthsDb) {
    if (hundredthsDb <= kVolumeMin) return 0.0f;
    if (hundredthsDb >= 0) return 1.0f;
    // Dividing by 2000 combines hundredths with 20 dB per factor of ten: -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void PanFactors(int32_t pan, float& left, float& right) {
    left = pan > 0 ? AmplitudeOf(-pan) : 1.0f;
    right = pan < 0 ? AmplitudeOf(pan) : 1.0f;
}

}  // namespace audio
