#pragma once
// Frame pacing. The frame period is kept in 16.16 fixed-point milliseconds so that rates that
// do not divide 1000 keep their exact average (60 per second: 16, 17, 16, 17, 17, 16, ...).

// Waits out the rest of the frame period and answers whether the next frame should skip its
// composition and presentation (only when three or more periods late, below 250 ms late, and
// frame skipping is on).
bool PaceFrame();

// Restarts the frame timing from the present time, so that time spent loading never makes
// the following frame late.
void ResetFrameClock();
