/*
 * Runs the three movie script commands on the shared g_Movie record. Each command fetches its
 * slot's arguments first and returns -1 when that fails. MOVIE then updates path, placement and
 * volume in that order before it starts or stops playback, so a player started here sees the new
 * values.
 */
#include "movie/movie_commands.h"

#include <algorithm>
#include <string>

#include "movie/movie_arguments.h"
#include "movie/movie_playback.h"
#include "movie/mpeg_kind.h"
#include "movie/state.h"
#include "script/argument_fetch.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotMovie = 71, kSlotMovieStop = 72, kSlotMovieGet = 73;

enum MovieArg : uint32_t { kArgFile = 0, kArgPlay = 1, kArgX = 2, kArgY = 3, kArgWidth = 4, kArgHeight = 5, kArgVolume = 6 };
enum MovieGetArg : uint32_t { kGetKind = 6, kGetTarget = 7 };

using StateReader = int64_t (*)();
// MOVIE_GET's selectors 0..5, in the order they are asked for.
constexpr StateReader kStateReaders[] = {
    [] { return int64_t{g_Movie.mShown}; },  [] { return int64_t{g_Movie.mX}; },
    [] { return int64_t{g_Movie.mY}; },      [] { return int64_t{g_Movie.mWidth}; },
    [] { return int64_t{g_Movie.mHeight}; }, [] { return int64_t{g_Movie.mVolume}; },
};

}  // namespace

int8_t MovieCommand() {
    if (FetchArguments(kSlotMovie) != 0) return -1;
    bool newFile = false;
    if (!TakeFileArgument(kArgFile, g_Movie.mPath, newFile)) return -1;
    ApplyPlacement({kArgX, kArgY, kArgWidth, kArgHeight}, newFile, g_Movie.mX, g_Movie.mY, g_Movie.mWidth, g_Movie.mHeight);
    if (ArgGiven(kArgVolume) != 0) {
        // The operator works on the stored volume and only the result is limited: 200 with 100
        // added gives 300 and is stored as 256.
        g_Movie.mVolume = std::clamp(OperatedArgument(kArgVolume, g_Movie.mVolume), 0, 256);
        ApplyMovieVolume();
    }
    // Without the play argument the command only changes settings; given, 1 plays and other values
    // stop.
    if (ArgGiven(kArgPlay) == 0) return 0;
    if (ArgInt(kArgPlay) == 1) return PlayStoredMovie() < 0 ? -1 : 0;
    StopMovie();
    return 0;
}

int8_t MovieStopCommand() {
    if (FetchArguments(kSlotMovieStop) != 0) return -1;
    StopMovie();
    g_Movie.mPath.clear();
    g_Movie.mVolume = 256;
    return 0;
}

int8_t MovieGetCommand() {
    if (FetchArguments(kSlotMovieGet) != 0) return -1;
    const ArgumentTarget target = ArgTarget(kGetTarget);
    // The first given selector wins and later ones are ignored; the file kind is looked at only
    // when none of 0..5 is given.
    for (uint32_t id = 0; id < std::size(kStateReaders); ++id) {
        if (ArgGiven(id) == 0) continue;
        WriteInt(target.mVariable, target.mElement, kStateReaders[id]());
        return 0;
    }
    if (ArgGiven(kGetKind) != 0) WriteInt(target.mVariable, target.mElement, MpegKindOfFile(ArgString(kGetKind)));
    return 0;
}
