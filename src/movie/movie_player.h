#pragma once
// One playing movie: its decoder runs on a thread of its own, a few pictures ahead of what is
// shown, and hands its sound to a stream of the mixer. The main thread moves the movie's clock
// each frame and takes the picture that is due, dropping those it is too late for.
//
// The clock is the sound that has been heard while the stream has sound to play; without sound
// (or after it) it is the engine clock, standing still while the movie is held. With the
// virtual clock the movie always follows the engine clock, and the main thread waits for the
// decoder to have made the picture and the sound a frame needs, so that a run shows the same
// picture at the same frame and mixes the same samples every time.

#include <cstdint>
#include <memory>

#include "movie/movie_decoder.h"
#include "platform/audio/audio.h"

struct MoviePlayer;

struct MoviePlayerStats {
    uint64_t mShown = 0;    // pictures taken for showing
    uint64_t mDropped = 0;  // pictures passed over because they were late
};

// Stops the decoder thread and releases the stream.
struct MoviePlayerDeleter {
    void operator()(MoviePlayer* player) const;
};
using MoviePlayerPtr = std::unique_ptr<MoviePlayer, MoviePlayerDeleter>;

// Opens the source and starts playing it at the engine clock `nowMs`: null when the bytes are
// no movie this build plays (the source is closed then). `volume` is the sound's level in
// hundredths of a decibel; `decoderThreads` as MovieDecoder::Open takes it.
MoviePlayerPtr StartMoviePlayer(MovieSource source, uint32_t nowMs, int32_t volume, int decoderThreads = 0);

// Moves the clock to the engine clock `nowMs` (the sound's progress while it plays) and takes
// the picture that is due; true when another picture is to be shown.
bool AdvanceMoviePlayer(MoviePlayer& player, uint32_t nowMs);
// While held (the engine pauses) the movie stands still and its sound pauses.
void HoldMoviePlayer(MoviePlayer& player, bool held, uint32_t nowMs);
// The picture to show; null before the first one.
const MoviePicture* CurrentMoviePicture(const MoviePlayer& player);
// Every picture has been shown for its time and every sound played.
bool MoviePlayerEnded(MoviePlayer& player);
void SetMoviePlayerVolume(MoviePlayer& player, int32_t volume);
int64_t MoviePlayerTimeUs(const MoviePlayer& player);
MoviePlayerStats MoviePlayerStatistics(const MoviePlayer& player);
