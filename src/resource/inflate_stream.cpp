#include "resource/inflate_stream.h"

#include <libdeflate.h>

// libdeflate inflates the same streams as zlib, faster (bench/resource/inflate_bench.cpp); its
// outcomes map one to one onto those of uncompress().
InflateStatus InflateZlibStream(std::span<const uint8_t> in, std::span<uint8_t> out, size_t& produced) {
    produced = 0;
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (decompressor == nullptr) return InflateStatus::kOtherError;
    size_t actual = 0;
    libdeflate_result result =
        libdeflate_zlib_decompress(decompressor, in.data(), in.size(), out.data(), out.size(), &actual);
    libdeflate_free_decompressor(decompressor);
    switch (result) {
        case LIBDEFLATE_SUCCESS: produced = actual; return InflateStatus::kOk;
        case LIBDEFLATE_INSUFFICIENT_SPACE: return InflateStatus::kBufferError;
        default: return InflateStatus::kDataError;
    }
}
