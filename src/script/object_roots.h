#pragma once
// The four tree roots and their first children, created at start-up.

// Creates the layer root with the folder "W0", the sound root with "S0", the thread root with
// the empty-named folder and the thread "SYSTEM", the menu root with "M0", and sets the four
// default paths.
void CreateObjectRoots();
