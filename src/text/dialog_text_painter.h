#pragma once
// The dialogs' texts drawn with the engine's glyph renderer.

// Installs the painter into the ui layer (start-up, after the font list is built).
void InstallDialogTextPainter();
