#pragma once
// Which MPEG kind a file is, from its first five bytes: a program stream pack start code
// 00 00 01 BA followed by the pack header's first byte, whose high bits tell the kind (0010
// MPEG-1, 01 MPEG-2).

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int64_t kMpegUnreadable = 0, kMpeg1 = 1, kMpeg2 = 2, kMpegNeither = 255;

// 1, 2 or 255 for the first bytes of a file (fewer than five bytes are neither).
int64_t MpegKindOfBytes(std::span<const uint8_t> head);
// The kind of the file a script names: 0 when it cannot be opened.
int64_t MpegKindOfFile(const char* name);
