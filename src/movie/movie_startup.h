#pragma once
// The movie subsystem's part of shutdown.

// Stops and releases the movie player (before the sound device goes).
void ShutdownMovies();
