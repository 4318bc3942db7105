#pragma once
// Screenshots for tests and bug reports (--screenshot FILE@FRAME): the composed screen layer
// of the main window at the game's size, what the compositor made, as a PNG file.

#include <cstdint>
#include <string>

void RequestScreenshot(std::string file, uint64_t frame);
// At the end of frame `frame`: writes every screenshot asked for it. A failure is told on
// standard error; it never stops the game.
void TakeDueScreenshots(uint64_t frame);
