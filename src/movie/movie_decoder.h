#pragma once
// A movie file decoded by FFmpeg: the container is probed and demuxed through our own bounded
// I/O context (movie_source.h), the first video and the first sound stream that a decoder of
// this build takes are decoded, pictures are converted once into the engine's pixel layout
// (B, G, R, A rows, with the spare row and pixel the smooth scaler reads) and sound is
// resampled to the mixer's 16-bit stereo at its rate. Damaged input ends the movie early; it
// never makes the decoder read outside its bytes, hang or allocate without bound: pictures are
// limited to kMaxMoviePixels, and a stream that stops yielding anything ends.

#include <cstdint>
#include <memory>
#include <vector>

#include "movie/movie_source.h"

inline constexpr int32_t kMaxMovieSide = 8192;
inline constexpr int64_t kMaxMoviePixels = int64_t{4096} * 2304;

struct MoviePicture {
    int32_t mWidth = 0, mHeight = 0;
    // width x 4 x (height + 1) + 4 bytes; the spare row and pixel are 0.
    std::vector<uint8_t> mPixels;
    int64_t mTimeUs = 0;      // from the start of the movie
    int64_t mDurationUs = 0;  // until the next picture is due
};

struct MovieSound {
    std::vector<int16_t> mFrames;  // interleaved left, right at the mixer's rate
    int64_t mTimeUs = 0;           // of the first frame, from the start of the movie
};

enum class MovieOutput : uint8_t { Picture, Sound, End };

struct MovieDecoderState;

class MovieDecoder {
public:
    MovieDecoder();
    ~MovieDecoder();
    MovieDecoder(const MovieDecoder&) = delete;
    MovieDecoder& operator=(const MovieDecoder&) = delete;

    // Takes the source (it is closed with the decoder). False when the bytes are no movie this
    // build plays: no container FFmpeg recognises, or neither a video nor a sound stream that
    // can be decoded. `threads` is the video decoder's thread count (0: as many as useful).
    bool Open(MovieSource source, int threads);
    bool HasVideo() const;
    bool HasSound() const;
    // The size of the video stream as its header gives it (0 x 0 without video).
    int32_t Width() const;
    int32_t Height() const;

    // Decodes until a picture or a piece of sound is ready and fills it (reusing the buffers
    // it holds), or reports the end of the movie; a damaged stream ends early.
    MovieOutput Next(MoviePicture& picture, MovieSound& sound);

    // Makes a read that waits on FFmpeg give up soon (another thread is closing the movie).
    void Abort();

private:
    std::unique_ptr<MovieDecoderState> mState;
};
