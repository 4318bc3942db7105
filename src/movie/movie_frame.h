#pragma once
// The movie's part of the run loop. While a movie is in front of the game picture the shell
// calls PresentMovie in place of composition and presentation; ServiceMovie runs with every
// pump of the desktop's messages, as the main window's handling of the player's events did.

#include <cstdint>

// Moves the movie on to the engine clock and draws the picture that is due over the game
// picture in the main window, at the movie's place.
void PresentMovie();
// The hold while the engine pauses, a changed volume of the sound group, and the end of the
// movie (the player is released and the flags cleared, so scripts see it has ended).
void ServiceMovie();
// The screenshot overlay: the current movie picture drawn into the game picture at the
// movie's rectangle in game pixels.
void DrawMovieOverPicture(uint8_t* bgra, int32_t width, int32_t height);
