#pragma once
// The guards that keep two copies of one game from running: the short "kavori1" guard
// around the start, the per-executable guard (the game's folder with the executable) and,
// without appended data, the per-folder guard. A start that meets a running copy asks it to
// raise its window and ends.

// Takes "kavori1"; false when another start holds it for longer than a brief wait.
bool AcquireStartGuard();
void ReleaseStartGuard();

// Takes the per-executable guard; false when the game already runs (the running copy has
// been asked to raise its window).
bool AcquireExecutableGuard();
// Takes the per-folder guard and lets go of the per-executable one; false as above.
bool AcquireFolderGuard();

void ReleaseAllGuards();

// Serves the raise requests of later starts (once per pump).
void PollRaiseRequests();
