#pragma once
// Where a movie is shown in the main window's client area. The movie's rectangle is given in
// game-screen pixels and mapped onto the area the game picture is shown in: the picture's
// place and size (its offsets and the display size), or, for movie mode 0 in full screen with
// the fill scaling (fit mode 2), the largest rectangle of the game's shape that fits the
// screen, centred, since the filled picture runs past the screen's edges.

#include <cstdint>

struct MovieRect {
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;
};

struct MovieScreen {
    int32_t mGameWidth = 0, mGameHeight = 0;
    int32_t mDisplayWidth = 0, mDisplayHeight = 0;
    int32_t mOffsetX = 0, mOffsetY = 0;
    bool mFullScreen = false;
    int32_t mFitMode = 1;
    int32_t mFullScreenWidth = 0, mFullScreenHeight = 0;
};

// The client rectangle of a movie at (x, y) with the size w x h in game pixels (integer
// arithmetic; a game size of 0 leaves the numbers unscaled).
MovieRect PlaceMovie(int32_t movieMode, const MovieScreen& screen, const MovieRect& game);
