/*
 * Maps a movie rectangle from game pixels to window pixels. The area showing the game screen is
 * found first, then position and size are scaled to it and the area's origin is added to the
 * position.
 */
#include "movie/movie_placement.h"

#include <algorithm>
#include <limits>

namespace {

int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// value x to / from, or the value itself when there is nothing to scale from.
int64_t Scaled(int64_t value, int64_t to, int64_t from) { return from > 0 ? value * to / from : value; }

// The area the game screen is shown in.
MovieRect GameArea(int32_t movieMode, const MovieScreen& s) {
    // The largest area of the game's proportions, centred: 800 x 600 on 1920 x 1080 is limited by
    // height, giving width 1440 at x 240.
    if (movieMode == 0 && s.mFullScreen && s.mFitMode == 2 && s.mGameWidth > 0 && s.mGameHeight > 0) {
        const int64_t w = s.mFullScreenWidth, h = s.mFullScreenHeight;
        if (w * s.mGameHeight > h * s.mGameWidth) {
            const int32_t width = static_cast<int32_t>(h * s.mGameWidth / s.mGameHeight);
            return {static_cast<int32_t>((w - width) / 2), 0, width, static_cast<int32_t>(h)};
        }
        const int32_t height = static_cast<int32_t>(w * s.mGameHeight / s.mGameWidth);
        return {0, static_cast<int32_t>((h - height) / 2), static_cast<int32_t>(w), height};
    }
    return {s.mOffsetX, s.mOffsetY, s.mDisplayWidth, s.mDisplayHeight};
}

}  // namespace

MovieRect PlaceMovie(int32_t movieMode, const MovieScreen& screen, const MovieRect& game) {
    const MovieRect area = GameArea(movieMode, screen);
    const bool scale = screen.mGameWidth > 0 && screen.mGameHeight > 0;
    // If either game side is unknown both become 0, which makes Scaled pass values through
    // unchanged.
    const int64_t gw = scale ? screen.mGameWidth : 0, gh = scale ? screen.mGameHeight : 0;
    // In that area a game x of 100 becomes 240 + 100 x 1440 / 800 = 420.
    return {Clamped(area.mX + Scaled(game.mX, area.mWidth, gw)), Clamped(area.mY + Scaled(game.mY, area.mHeight, gh)),
            Clamped(Scaled(game.mWidth, area.mWidth, gw)), Clamped(Scaled(game.mHeight, area.mHeight, gh))};
}
