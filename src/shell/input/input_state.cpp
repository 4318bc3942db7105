/*
 * Connects the run loop to the input code, passing the current clock time to each frame's update.
 */
#include "shell/input/input_state.h"

#include "platform/os/clock.h"
#include "shell/input/sample_input.h"
#include "shell/input/update_input.h"
#include "shell/pause_state.h"
#include "shell/window/main_window.h"

void SampleInput() { SampleInputState(); }

void UpdateInputForFrame() {
    UpdateInput(os::ClockMs());
    SetMainWindowActive(MainWindowCountsActive());
}
