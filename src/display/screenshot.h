#pragma once
// Screenshots for tests and bug reports (--screenshot FILE@FRAME): the composed screen layer
// of the main window at the game's size, what the compositor made, as a PNG file.

#include <cstdint>
#include <string>

void RequestScreenshot(std::string file, uint64_t frame);
// What the player sees in front of the composed picture (a movie), drawn into a copy of it at
// the game's size before it is written; the shell installs it.
using ScreenshotOverlay = void (*)(uint8_t* bgra, int32_t width, int32_t height);
void SetScreenshotOverlay(ScreenshotOverlay overlay);
// At the end of frame `frame`: writes every screenshot asked for it, and the one the player's
// screenshot key (Print) asked for into the user's pictures folder. A failure is told on
// standard error; it never stops the game.
void TakeDueScreenshots(uint64_t frame);
