/*
 * Passes the run loop's two input calls on to the window code and refreshes the main window's
 * active state.
 */
#include "shell/input_state.h"

#include "platform/os/clock.h"
#include "shell/pause_state.h"
#include "window/input/sample_input.h"
#include "window/input/update_input.h"
#include "window/main_window.h"

void SampleInput() { SampleInputState(); }

void UpdateInputForFrame() {
    UpdateInput(os::ClockMs());
    SetMainWindowActive(MainWindowCountsActive());
}
