#pragma once
// What the windows and the message text get from the layer tree: sizes, pixels, positions
// and the marks that have a changed area composed again.

// Installs the layer access of the windows and of the text.
void InstallLayerServices();
