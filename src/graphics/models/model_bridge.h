#pragma once
// The character-model library, found in the game folder only (a game ships it beside its
// packs): libemotedriver.so must exist, libksemote.so is the bridge whose numbered entry points
// the engine calls. Without either, models show a 2 x 2 placeholder and the model commands do
// nothing.

#include <string>

// Binds the bridge of the folder (a path the system can open); true when it is present. A
// folder without it, or a bridge that lacks an entry point the engine calls, leaves no bridge.
bool InitModelBridge(const std::string& gameFolder);
bool ModelBridgePresent();
// After the GPU device exists: the library's driver for it (ordinal 2), once. True when there
// is a driver.
bool CreateModelDriver();
// Releases every player, the driver and the library (at shutdown).
void ReleaseModelBridge();
