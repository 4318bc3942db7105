/*
 * Reads the file and rectangle arguments of movie commands into stored state. TakeFileArgument has
 * to run first, because its newFile result tells ApplyPlacement whether to start from a fresh
 * rectangle.
 */
#include "movie/movie_arguments.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include "script/assignment_operators.h"
#include "movie/movie_files.h"
#include "movie/state.h"
#include "script/argument_fetch.h"
#include "core/error_report.h"
#include "window/state.h"

namespace {

// Opens the file and closes it at once, so a file that exists but may not be read is refused too.
bool OpensForReading(const std::string& native) {
    int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace

bool TakeFileArgument(uint32_t fileId, std::string& storedPath, bool& newFile) {
    newFile = false;
    if (ArgGiven(fileId) == 0) return true;
    std::string path = MovieEnginePath(ArgString(fileId), false);
    std::string native;
    if (!FindMovieFile(path, native) || !OpensForReading(native)) {
        ReportErrorAtF(104060, true, {path});
        return false;
    }
    // Cut before the comparison, because the stored path was cut as well; otherwise an overlong
    // path would look new on each call.
    path.resize(std::min(path.size(), kMoviePathLimit));
    newFile = path != storedPath;
    storedPath = std::move(path);
    return true;
}

int32_t OperatedArgument(uint32_t id, int32_t stored) {
    if (ArgGiven(id) == 0) return stored;
    // Computed in 64 bits and cut to 32 at the end, so 2147483647 plus 1 becomes -2147483648.
    int64_t value = stored;
    const uint8_t op = ArgOperator(id);
    if (op >= 1 && op <= 4) ApplyIntOperator(op, value, ArgInt(id));
    else value = ArgInt(id);
    // The state keeps 32-bit numbers, as the engine's record does.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

void ApplyPlacement(const PlacementIds& ids, bool newFile, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    // The reset comes before the operators: with a new file and a 640 wide window, subtracting 40
    // gives a width of 600.
    if (newFile) {
        x = y = 0;
        width = g_WindowRecords[0].mWidth;
        height = g_WindowRecords[0].mHeight;
    }
    x = OperatedArgument(ids.mX, x);
    y = OperatedArgument(ids.mY, y);
    width = OperatedArgument(ids.mWidth, width);
    height = OperatedArgument(ids.mHeight, height);
}
