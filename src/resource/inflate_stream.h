#pragma once
// Inflating the zlib streams of pack entries, with the outcomes zlib's uncompress() reports:
// the engine maps a data error to a repair attempt and a too-small buffer to its own error.

#include <cstddef>
#include <cstdint>
#include <span>

enum class InflateStatus {
    kOk,           // the stream ended; `produced` bytes were written
    kDataError,    // damaged or truncated stream (Z_DATA_ERROR)
    kBufferError,  // the stream inflates to more than the buffer holds (Z_BUF_ERROR)
    kOtherError,   // no memory for the decompressor (Z_MEM_ERROR)
};

// Inflates one zlib stream (header, DEFLATE data, Adler-32) from `in` into `out`; bytes after
// the end of the stream are ignored, as uncompress() ignores them.
InflateStatus InflateZlibStream(std::span<const uint8_t> in, std::span<uint8_t> out, size_t& produced);
