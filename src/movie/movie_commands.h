#pragma once
// The movie commands: MOVIE (slot 71) plays or stops a video file and places it, MOVIE_STOP
// (72) ends playback and resets the movie state, MOVIE_GET (73) reads that state, or the MPEG
// kind of a file, into a variable.

#include <cstdint>

int8_t MovieCommand();
int8_t MovieStopCommand();
int8_t MovieGetCommand();
