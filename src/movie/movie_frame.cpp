/*
 * Draws the running movie into the main window and keeps its player in step with the engine.
 * PresentMovie advances the player by the clock, works out the place in the window and presents
 * only when something changed; ServiceMovie handles holding, volume and the end. The overlay path
 * instead copies the same current picture into a game-sized buffer. All do nothing to the screen
 * without a player, and both drawing paths share one scaling buffer.
 */
#include "movie/movie_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "display/display_frame.h"
#include "display/scaling.h"
#include "movie/movie_placement.h"
#include "movie/movie_playback.h"
#include "movie/state.h"
#include "platform/os/clock.h"
#include "platform/video/video.h"
#include "config/state.h"
#include "core/pause.h"
#include "window/display_fit.h"
#include "window/state.h"

namespace {

// The picture scaled to the size it is shown at.
std::vector<uint8_t> g_ScaledPicture;
MovieRect g_LastPlace{};
// Whether g_LastPlace belongs to the running movie; ServiceMovie clears it once there is no
// player.
bool g_Placed = false;

// Without an activity callback the window counts as active, so then only an engine pause holds the
// movie.
bool MovieHeld() {
    const bool active = g_MovieWindowActive == nullptr || g_MovieWindowActive();
    return g_EnginePaused || (!g_KeepRunningWhileInactive && !active);
}

// Converts the movie's rectangle from game pixels to window pixels; read anew for each
// presentation, so window and script changes both show up.
MovieRect ClientPlace() {
    MovieScreen screen;
    screen.mGameWidth = g_WindowRecords[0].mWidth;
    screen.mGameHeight = g_WindowRecords[0].mHeight;
    screen.mDisplayWidth = g_DisplayWidth;
    screen.mDisplayHeight = g_DisplayHeight;
    DisplayOffset(screen.mOffsetX, screen.mOffsetY);
    screen.mFullScreen = g_FullScreen;
    screen.mFitMode = g_FitMode;
    screen.mFullScreenWidth = g_FullScreenWidth;
    screen.mFullScreenHeight = g_FullScreenHeight;
    return PlaceMovie(g_MoviePlayMethod, screen, {g_Movie.mX, g_Movie.mY, g_Movie.mWidth, g_Movie.mHeight});
}

bool SizeDrawable(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= kMaxMovieSide && height <= kMaxMovieSide;
}

// The picture at width x height, scaled smoothly when the sizes differ; null when it cannot be
// drawn at that size.
const uint8_t* PictureAt(const MoviePicture& picture, int32_t width, int32_t height) {
    if (!SizeDrawable(width, height)) return nullptr;
    // At equal size the picture's own pixels are returned without a copy. A scaled result lives in
    // the shared buffer and holds only until the next call that scales.
    if (width == picture.mWidth && height == picture.mHeight) return picture.mPixels.data();
    g_ScaledPicture.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    ScaleSmooth(picture.mPixels.data(), picture.mWidth, picture.mHeight, g_ScaledPicture.data(), width, height);
    return g_ScaledPicture.data();
}

bool SamePlace(const MovieRect& a, const MovieRect& b) {
    return a.mX == b.mX && a.mY == b.mY && a.mWidth == b.mWidth && a.mHeight == b.mHeight;
}

}  // namespace

void PresentMovie() {
    if (!g_Movie.mPlayer) return;
    bool draw = AdvanceMoviePlayer(*g_Movie.mPlayer, os::ClockMs());
    const MovieRect place = ClientPlace();
    // A moved or resized window, or a movie moved by the script, leaves old pictures behind.
    if (g_MovieRepaint || !g_Placed || !SamePlace(place, g_LastPlace)) {
        // The first placement needs no repaint of the game picture unless one was asked for. After
        // a repaint the movie picture must be drawn again even if no new one is due, so draw is
        // forced.
        if (g_Placed || g_MovieRepaint) PresentMainWindowAgain();
        g_MovieRepaint = false;
        g_Placed = true;
        g_LastPlace = place;
        draw = true;
    }
    const MoviePicture* picture = CurrentMoviePicture(*g_Movie.mPlayer);
    const WindowRecord& window = g_WindowRecords[0];
    if (!draw || picture == nullptr || window.mHwnd < 0 || window.mVisible == 0) return;
    const uint8_t* pixels = PictureAt(*picture, place.mWidth, place.mHeight);
    if (pixels == nullptr) return;
    video::Present(window.mHwnd, pixels, place.mWidth, place.mHeight, place.mWidth * 4,
                   {place.mX, place.mY, place.mWidth, place.mHeight});
}

void ServiceMovie() {
    if (!g_Movie.mPlayer) {
        g_Placed = false;
        return;
    }
    HoldMoviePlayer(*g_Movie.mPlayer, MovieHeld(), os::ClockMs());
    // Applied on every call, because the sound group's volume can change without a movie command.
    ApplyMovieVolume();
    // Comes last, since the lines above still use the player.
    if (MoviePlayerEnded(*g_Movie.mPlayer)) StopMovie();
}

void DrawMovieOverPicture(uint8_t* bgra, int32_t width, int32_t height) {
    if (!g_Movie.mPlayer) return;
    const MoviePicture* picture = CurrentMoviePicture(*g_Movie.mPlayer);
    if (picture == nullptr) return;
    const int32_t w = g_Movie.mWidth, h = g_Movie.mHeight;
    const uint8_t* pixels = PictureAt(*picture, w, h);
    if (pixels == nullptr) return;
    // The rectangle is clipped to the buffer in 64 bits. With x -10, width 100 and a buffer 640
    // wide, columns 0 to 89 are filled, starting from the picture's column 10.
    const int64_t left = std::max<int64_t>(g_Movie.mX, 0), top = std::max<int64_t>(g_Movie.mY, 0);
    const int64_t right = std::min<int64_t>(int64_t{g_Movie.mX} + w, width);
    const int64_t bottom = std::min<int64_t>(int64_t{g_Movie.mY} + h, height);
    for (int64_t y = top; y < bottom; ++y) {
        const uint8_t* from = pixels + ((y - g_Movie.mY) * w + (left - g_Movie.mX)) * 4;
        if (right > left) std::memcpy(bgra + (y * width + left) * 4, from, static_cast<size_t>(right - left) * 4);
    }
}
