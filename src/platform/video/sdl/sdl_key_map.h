#pragma once
// SDL scancodes to the Windows virtual-key numbers the engine's input slots use. The keys are
// named by their place on a US keyboard (as SDL names scancodes); the Japanese keys that have
// no US place get their own virtual keys.

#include <cstdint>

namespace video {

// The virtual key of a scancode, or 0 for a key the engine has no number for. With Ctrl held,
// Pause is the cancel key (3), as on Windows.
int VirtualKeyOfScancode(int scancode, bool ctrlHeld);

}  // namespace video
