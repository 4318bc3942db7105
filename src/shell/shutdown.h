#pragma once
// The ordered teardown: the sound and frame threads first, then the workers, then the
// devices, the fonts and the window.

#include <string>
#include <vector>

void ShutdownEngine();

// Starts the executable again with the same engine options, in the folder the first start
// was made from so that relative paths in the options mean the same (after a restart request).
bool RestartEngine(const std::string& executable, const std::vector<std::string>& engineArgs,
                   const std::string& startFolder);
