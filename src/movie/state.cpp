/*
 * Holds the movie globals; a reset also releases the player that g_Movie owns.
 */
#include "movie/state.h"

MovieState g_Movie;
EmbeddedPlayerState g_EmbeddedPlayer;
bool (*g_MovieWindowActive)() = nullptr;
bool g_MovieRepaint = false;

void ResetMovieState() {
    g_Movie = MovieState{};
    g_EmbeddedPlayer = EmbeddedPlayerState{};
    g_MovieWindowActive = nullptr;
    g_MovieRepaint = false;
}
