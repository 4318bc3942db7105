#pragma once
// The display subsystem's part of every frame: each window's layers composed into its
// picture, then shown.

// 0 ok; non-zero when a composition failed (reported) and the engine must stop.
int ComposeWindows();
int PresentWindows();
// Shows the main window's screen layer again as it was last composed, whether or not it has
// changed (a movie in front of it needs the picture around it drawn anew).
void PresentMainWindowAgain();
// Clears the dirty areas of all layers after presentation.
void ClearDirtyAreas();
