#pragma once
// The demo's sounds, synthesised: a quiet looping tune for the whole game (soft pads, a music
// box melody and a round bass over eight bars in D) and a short chime for the buttons.

#include <vector>

constexpr int kSoundRate = 22050;

// One pass of the tune; its last notes ring on into its start, so it loops without a seam.
std::vector<float> ComposeTune();
std::vector<float> ComposeChime();
