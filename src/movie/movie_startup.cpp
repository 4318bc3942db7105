/*
 * Ends movie playback at shutdown; with no movie it does no harm.
 */
#include "movie/movie_startup.h"

#include "movie/movie_playback.h"

void ShutdownMovies() { StopMovie(); }
