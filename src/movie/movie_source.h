#pragma once
// Where a movie's bytes come from: a file opened once, or bytes in memory. FFmpeg reads them
// only through the I/O context of movie_decoder.cpp, which asks ReadMovieSource and
// SeekMovieSource: reads never pass the end, seeks outside the bytes are refused, and after the
// source has been read kReadPasses times over (plus a margin) every read fails, so a damaged
// file that sends a demuxer back and forth cannot keep it busy for ever.

#include <cstdint>
#include <span>
#include <string>

#include "platform/os/file.h"

inline constexpr int64_t kReadPasses = 8;
inline constexpr int64_t kReadMargin = int64_t{16} << 20;

// A source owns its file, so it moves and is never copied.
struct MovieSource {
    os::File mFile;                    // a file opened by OpenMovieFile, or
    std::span<const uint8_t> mMemory;  // bytes that outlive the source
    int64_t mSize = 0;
    int64_t mPosition = 0;
    int64_t mReadBudget = 0;  // bytes that may still be read
};

// False when the file cannot be opened for reading or is not a regular file.
bool OpenMovieFile(const std::string& nativePath, MovieSource& source);
MovieSource MovieSourceOfMemory(std::span<const uint8_t> bytes);
void CloseMovieSource(MovieSource& source);

// Up to `size` bytes at the position: the count read, 0 at the end, -1 when the budget is spent
// or the file cannot be read.
int64_t ReadMovieSource(MovieSource& source, uint8_t* out, int64_t size);
// Moves to `position` (0..size): false outside.
bool SeekMovieSource(MovieSource& source, int64_t position);
