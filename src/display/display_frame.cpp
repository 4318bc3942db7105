#include "display/display_frame.h"

// Composition and presentation belong to the display subsystem, which fills these steps;
// until layers exist there is nothing to compose or show.
int ComposeWindows() { return 0; }
int PresentWindows() { return 0; }
void ClearDirtyAreas() {}
