#pragma once
// The text subsystem's part of start-up and shutdown.

// The font set-up (one-time tables); a second call does nothing.
void SetUpFonts();
// Frees the font resources (shutdown).
void ReleaseFonts();
