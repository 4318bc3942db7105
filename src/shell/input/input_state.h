#pragma once
// The input state's part of the run loop.

// Samples the keys, buttons and joysticks once per loop iteration.
void SampleInput();
// The per-frame input and window-event update at the start of a frame.
void UpdateInputForFrame();
