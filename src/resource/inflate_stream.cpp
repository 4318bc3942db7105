#include "resource/inflate_stream.h"

#include <libdeflate.h>

// libdeflate inflates the same streams as zlib, faster (bench/resource/inflate_bench.cpp); its
// outcomes map one to one onto those of uncompress().
InflateStatus InflateZlibStream(std::span<const uint8_t> in, std::span<uint8_t> out, size_t& produced) {
    produced = 0;
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (decompressor == nullptr) return InflateStatus::kOtherError;
    // uncompress() given no room inflates into a 1-byte buffer of its own: a stream of one byte
    // passes with nothing written, a longer one is a data error.
    uint8_t spare = 0;
    std::span<uint8_t> target = out.empty() ? std::span<uint8_t>(&spare, 1) : out;
    size_t actual = 0;
    libdeflate_result result =
        libdeflate_zlib_decompress(decompressor, in.data(), in.size(), target.data(), target.size(), &actual);
    libdeflate_free_decompressor(decompressor);
    switch (result) {
        case LIBDEFLATE_SUCCESS: produced = out.empty() ? 0 : actual; return InflateStatus::kOk;
        case LIBDEFLATE_INSUFFICIENT_SPACE: return out.empty() ? InflateStatus::kDataError : InflateStatus::kBufferError;
        default: return InflateStatus::kDataError;
    }
}
