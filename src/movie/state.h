#pragma once
// The movie subsystem's process-wide state: the movie of MOVIE with its player, and the
// embedded player of slots 23 to 25 (which never opens on this system). Main thread only.
// ResetMovieState() gives a test a clean start.

#include <cstdint>
#include <string>

#include "movie/movie_player.h"

inline constexpr size_t kMoviePathLimit = 260;

struct MovieState {
    std::string mPath;  // the engine path of the last file given, empty after MOVIE_STOP
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;  // game-screen pixels
    int32_t mVolume = 256;                            // 0..256
    uint8_t mShown = 0;    // a movie started by MOVIE has not ended or been stopped
    uint8_t mPlaying = 0;  // movie mode 0: the last open and play succeeded
    MoviePlayerPtr mPlayer;
    // The sound level last given to the player (hundredths of a decibel).
    int32_t mAppliedLevel = 0;
};

struct EmbeddedPlayerState {
    std::string mPath;
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    int64_t mUserValue = 0;
    int64_t mTotalFrames = 0;
    uint8_t mOpen = 0;           // never set here: no player component exists on this system
    bool mLibraryTried = false;  // the component was looked for (its absence is told once)
};

extern MovieState g_Movie;
extern EmbeddedPlayerState g_EmbeddedPlayer;

// Whether the main window is active, for the hold while it is not; the shell installs it
// (null counts as active).
extern bool (*g_MovieWindowActive)();
// The movie window must be drawn again whole (the desktop exposed or resized the window).
extern bool g_MovieRepaint;

void ResetMovieState();
