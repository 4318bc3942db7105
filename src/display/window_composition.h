#pragma once
// Each frame, every window record turns its screen layer into a picture: composed on the CPU
// inside the changed rectangle, then shown in the window, scaled to the display size.

struct WindowRecord;

// 0, or -1 when the composition failed (reported) and the run must end.
int ComposeWindow(WindowRecord& window);
int PresentWindow(WindowRecord& window);

// Whether the record's window is open and shown.
bool WindowShown(const WindowRecord& window);
