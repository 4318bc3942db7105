#include "movie/movie_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

int64_t BudgetFor(int64_t size) { return size * kReadPasses + kReadMargin; }

}  // namespace

bool OpenMovieFile(const std::string& nativePath, MovieSource& source) {
    source = MovieSource{};
    int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    source.mFd = fd;
    source.mSize = info.st_size;
    source.mReadBudget = BudgetFor(info.st_size);
    return true;
}

MovieSource MovieSourceOfMemory(std::span<const uint8_t> bytes) {
    MovieSource source;
    source.mMemory = bytes;
    source.mSize = static_cast<int64_t>(bytes.size());
    source.mReadBudget = BudgetFor(source.mSize);
    return source;
}

void CloseMovieSource(MovieSource& source) {
    if (source.mFd >= 0) close(source.mFd);
    source = MovieSource{};
}

int64_t ReadMovieSource(MovieSource& source, uint8_t* out, int64_t size) {
    if (size <= 0 || source.mPosition >= source.mSize) return 0;
    if (source.mReadBudget <= 0) return -1;
    int64_t count = std::min({size, source.mSize - source.mPosition, source.mReadBudget});
    if (source.mFd < 0) {
        std::memcpy(out, source.mMemory.data() + source.mPosition, static_cast<size_t>(count));
    } else {
        ssize_t got = 0;
        do {
            got = pread(source.mFd, out, static_cast<size_t>(count), source.mPosition);
        } while (got < 0 && errno == EINTR);
        if (got < 0) return -1;
        count = got;
    }
    source.mPosition += count;
    source.mReadBudget -= count;
    return count;
}

bool SeekMovieSource(MovieSource& source, int64_t position) {
    if (position < 0 || position > source.mSize) return false;
    source.mPosition = position;
    return true;
}
