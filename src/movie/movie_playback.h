#pragma once
// Starting and stopping the movie of MOVIE, and what the main window does when it ends.

// Plays the stored file, replacing a movie that plays: 0, or -1 after the not fatal 101510
// (no file) or 101520 (the file is no movie this build plays) in movie mode 1. In mode 0 a
// file that does not play is simply not playing.
int PlayStoredMovie();
// Stops the movie: the player is released and the shown and playing flags cleared.
void StopMovie();
// Gives the player the sound level of the stored volume and the sound group's, when it changed.
void ApplyMovieVolume();
// A movie is in front of the game picture (mode 0: it plays; mode 1: it was started and has
// neither ended nor been stopped): composition and presentation wait meanwhile.
bool MovieOccupiesScreen();
