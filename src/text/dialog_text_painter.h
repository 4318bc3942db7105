#pragma once
// The dialogs' texts drawn with the engine's glyph renderer.

// Installs the painter into the ui layer. It sets the fonts up when a dialog needs its glyphs
// before the start-up step that does (a box of the compiler bridge or the pack registration).
void InstallDialogTextPainter();
