#include "shell/input_state.h"

// The input slots, their counters and the joysticks belong to the input state of the engine
// shell, which fills these steps.
void SampleInput() {}
void UpdateInputForFrame() {}
