#pragma once
// The per-frame input update at the start of a frame: the state machine for every enabled
// group, the automatic cursor hiding, and minimised windows counted as inactive.

#include <cstdint>

// `now` is the frame's time (ms).
void UpdateInput(uint32_t now);
