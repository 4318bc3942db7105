#pragma once
// --confine for a game: the starter is forked at once, while the process has one thread; once
// the game's folders are known (its save folder needs the compiled configuration), the plan
// is made and the process confined, before any script runs or any other thread starts.

#include "shell/engine_options.h"

// False when the starter cannot be made (then the game starts no program at all).
bool PrepareGameConfinement(const EngineOptions& options);
// Confines the process to the game's folders and says so on standard error.
void ConfineGame(const EngineOptions& options);
