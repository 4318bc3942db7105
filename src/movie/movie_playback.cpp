/*
 * Starts and stops the one movie kept in g_Movie and keeps its sound level current. A start
 * resolves the stored path, opens it as a source and hands that to a new player. The player
 * pointer and the two flags change together here, so the flags are set only once a player exists.
 */
#include "movie/movie_playback.h"

#include <string>
#include <utility>

#include "movie/movie_files.h"
#include "movie/movie_levels.h"
#include "movie/state.h"
#include "platform/os/clock.h"
#include "config/state.h"
#include "core/error_report.h"
#include "window/layer_access.h"
#include "window/state.h"

namespace {

int32_t CurrentLevel() { return MovieSoundLevel(g_MoviePlayMethod, g_Movie.mVolume, MovieGroupVolume()); }

// After the movie the whole game picture is composed and shown again over its last picture.
void RevealGamePicture() {
    ObjectNode* screen = g_WindowRecords[0].mScreenLayer;
    if (screen != nullptr) LayerAccess().mMarkFullyChanged(screen);
}

// Not playing in mode 0; a report and -1 in mode 1.
int RefuseToPlay(int32_t number) {
    if (g_MoviePlayMethod == 0) return 0;
    ReportErrorAt(number, false);
    return -1;
}

}  // namespace

int PlayStoredMovie() {
    // The old movie goes first, so a refused start leaves no player and both flags clear.
    StopMovie();
    if (g_Movie.mPath.empty()) return RefuseToPlay(101510);
    std::string native;
    MovieSource source;
    if (!FindMovieFile(g_Movie.mPath, native) || !OpenMovieFile(native, source)) return RefuseToPlay(101520);
    // Remembered as the applied level, so ApplyMovieVolume sends nothing until the level differs.
    g_Movie.mAppliedLevel = CurrentLevel();
    g_Movie.mPlayer = StartMoviePlayer(std::move(source), os::ClockMs(), g_Movie.mAppliedLevel);
    if (!g_Movie.mPlayer) return RefuseToPlay(101520);
    g_Movie.mPlaying = 1;
    g_Movie.mShown = 1;
    return 0;
}

void StopMovie() {
    // Tested before the reset, so a stop with no movie requests no redraw.
    if (g_Movie.mPlayer) RevealGamePicture();
    g_Movie.mPlayer.reset();
    g_Movie.mShown = 0;
    g_Movie.mPlaying = 0;
}

void ApplyMovieVolume() {
    if (!g_Movie.mPlayer) return;
    const int32_t level = CurrentLevel();
    if (level == g_Movie.mAppliedLevel) return;
    g_Movie.mAppliedLevel = level;
    SetMoviePlayerVolume(*g_Movie.mPlayer, level);
}

bool MovieOccupiesScreen() { return g_MoviePlayMethod == 0 ? g_Movie.mPlaying != 0 : g_Movie.mShown != 0; }
