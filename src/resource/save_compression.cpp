#include "resource/save_compression.h"

#include <zlib.h>

void AppendCompressed(std::span<const uint8_t> payload, std::vector<uint8_t>& out) {
    size_t at = out.size();
    uLongf length = compressBound(static_cast<uLong>(payload.size()));
    out.resize(at + length);
    compress2(out.data() + at, &length, payload.data(), static_cast<uLong>(payload.size()), 1);
    out.resize(at + length);
}

bool Decompress(std::span<const uint8_t> packed, uint32_t size, std::vector<uint8_t>& out) {
    out.resize(size);
    uLongf length = size;
    // A zero-size buffer cannot be passed to zlib as an output; one spare byte tells whether
    // the data wants to unpack to anything at all.
    uint8_t spare = 0;
    Bytef* target = size > 0 ? out.data() : &spare;
    uLongf room = size > 0 ? length : 1;
    int result = uncompress(target, &room, packed.data(), static_cast<uLong>(packed.size()));
    if (result != Z_OK || (size == 0 && room != 0)) return false;
    out.resize(room);
    return true;
}
