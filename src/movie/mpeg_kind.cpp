/*
 * Tells MPEG-1 from MPEG-2 program streams by the first five bytes, taken from memory or from a
 * file found by its engine path.
 */
#include "movie/mpeg_kind.h"

#include <algorithm>
#include <string>

#include "movie/movie_files.h"
#include "platform/os/file.h"

int64_t MpegKindOfBytes(std::span<const uint8_t> head) {
    if (head.size() < 5 || head[0] != 0x00 || head[1] != 0x00 || head[2] != 0x01 || head[3] != 0xBA) return kMpegNeither;
    // 0x21 masks to 0x20 and is MPEG-1; 0x44 lies in 0x40..0x7F and is MPEG-2.
    if ((head[4] & 0xF0) == 0x20) return kMpeg1;
    if (head[4] >= 0x40 && head[4] <= 0x7F) return kMpeg2;
    return kMpegNeither;
}

int64_t MpegKindOfFile(const char* name) {
    std::string native;
    if (!FindMovieFile(MovieEnginePath(name, true), native)) return kMpegUnreadable;
    os::File file;
    if (file.Open(native, os::File::Access::kRead) != 0) return kMpegUnreadable;
    uint8_t head[5] = {};
    // A file under five bytes is read only as far as it goes, and so counts as neither, not as
    // unreadable.
    const size_t length = static_cast<size_t>(std::clamp<int64_t>(file.Status().mSize, 0, sizeof head));
    if (file.ReadAt(0, {head, length}) != 0) return kMpegUnreadable;
    return MpegKindOfBytes(std::span<const uint8_t>(head, length));
}
