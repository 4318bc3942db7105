#include "movie/mpeg_kind.h"

#include <cstdio>
#include <string>

#include "movie/movie_files.h"

int64_t MpegKindOfBytes(std::span<const uint8_t> head) {
    if (head.size() < 5 || head[0] != 0x00 || head[1] != 0x00 || head[2] != 0x01 || head[3] != 0xBA) return kMpegNeither;
    if ((head[4] & 0xF0) == 0x20) return kMpeg1;
    if (head[4] >= 0x40 && head[4] <= 0x7F) return kMpeg2;
    return kMpegNeither;
}

int64_t MpegKindOfFile(const char* name) {
    std::string native;
    if (!FindMovieFile(MovieEnginePath(name, true), native)) return kMpegUnreadable;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (file == nullptr) return kMpegUnreadable;
    uint8_t head[5] = {};
    size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return MpegKindOfBytes(std::span<const uint8_t>(head, got));
}
