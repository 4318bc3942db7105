#pragma once
// The input state's part of the run loop.

// Samples the keyboard and the pointer once per loop iteration.
void SampleInput();
// The per-frame input and window-event update at the start of a frame; it also tells the
// pause-while-inactive state whether the main window is active.
void UpdateInputForFrame();
