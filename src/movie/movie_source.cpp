/*
 * Serves a movie's bytes from a file or from memory through one position and one read budget.
 * Opening fills a fresh source, reads move the position and use up the budget, and seeks move the
 * position alone, at no cost to the budget.
 */
#include "movie/movie_source.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A file of 1 MiB may be read for 8 + 16 = 24 MiB in all.
int64_t BudgetFor(int64_t size) { return size * kReadPasses + kReadMargin; }

}  // namespace

bool OpenMovieFile(const std::string& nativePath, MovieSource& source) {
    source = MovieSource{};
    os::File file;
    if (file.Open(nativePath, os::File::Access::kRead) != 0) return false;
    const os::FileStatus status = file.Status();
    if (!status.mIsFile) return false;
    source.mFile = std::move(file);
    source.mSize = status.mSize;
    source.mReadBudget = BudgetFor(status.mSize);
    return true;
}

MovieSource MovieSourceOfMemory(std::span<const uint8_t> bytes) {
    MovieSource source;
    source.mMemory = bytes;
    source.mSize = static_cast<int64_t>(bytes.size());
    source.mReadBudget = BudgetFor(source.mSize);
    return source;
}

void CloseMovieSource(MovieSource& source) { source = MovieSource{}; }

int64_t ReadMovieSource(MovieSource& source, uint8_t* out, int64_t size) {
    // The end is tested before the budget, so a spent source at its end still reports 0 and not
    // -1.
    if (size <= 0 || source.mPosition >= source.mSize) return 0;
    if (source.mReadBudget <= 0) return -1;
    // The count can be smaller than asked for, near the end or when the budget runs low.
    int64_t count = std::min({size, source.mSize - source.mPosition, source.mReadBudget});
    if (!source.mFile.IsOpen()) {
        std::memcpy(out, source.mMemory.data() + source.mPosition, static_cast<size_t>(count));
    } else if (source.mFile.ReadAt(static_cast<uint64_t>(source.mPosition), {out, static_cast<size_t>(count)}) != 0) {
        return -1;
    }
    // Reached only after a successful read; a failed one leaves position and budget as they were.
    source.mPosition += count;
    source.mReadBudget -= count;
    return count;
}

bool SeekMovieSource(MovieSource& source, int64_t position) {
    if (position < 0 || position > source.mSize) return false;
    source.mPosition = position;
    return true;
}
