#include "text/text_startup.h"

// The font list and the glyph renderer belong to the text subsystem, which fills these steps.
void SetUpFonts() {}
void ReleaseFonts() {}
