/*
 * Puts chunks together into an in-memory file image and builds the format body one of them can
 * carry. Stored sizes can be made to differ from the real data, for input that misstates its own
 * length.
 */
#pragma once
// RIFF WAVE images built chunk by chunk for the sound tests.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_reader.h"

struct Chunk {
    std::string id;
    std::vector<uint8_t> body;
    int64_t sizeOverride = -1;  // a stored size that differs from the body
};

inline std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks, const char* riff = "RIFF", const char* form = "WAVE",
                                 int64_t riffSize = -1) {
    std::vector<uint8_t> out(12);
    std::memcpy(out.data(), riff, 4);
    std::memcpy(out.data() + 8, form, 4);
    for (const Chunk& c : chunks) {
        size_t at = out.size();
        out.resize(at + 8);
        std::memcpy(out.data() + at, c.id.data(), 4);
        StoreLe32(out.data() + at + 4, static_cast<uint32_t>(c.sizeOverride >= 0 ? c.sizeOverride : static_cast<int64_t>(c.body.size())));
        out.insert(out.end(), c.body.begin(), c.body.end());
        // The pad byte keeps the next chunk on an even offset and stays out of the stored size: a
        // 3-byte body stores 3 and takes 4.
        if (c.body.size() % 2 != 0 && c.sizeOverride < 0) out.push_back(0);
    }
    StoreLe32(out.data() + 4, static_cast<uint32_t>(riffSize >= 0 ? riffSize : static_cast<int64_t>(out.size() - 8)));
    return out;
}

// A "fmt " chunk body cut to `size` bytes.
inline std::vector<uint8_t> Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t size = 16) {
    // At least 16 bytes are allocated so the stores below stay in range; a size of 14 is cut only
    // afterwards.
    std::vector<uint8_t> f(std::max<size_t>(size, 16));
    StoreLe16(f.data(), tag);
    StoreLe16(f.data() + 2, channels);
    StoreLe32(f.data() + 4, rate);
    StoreLe32(f.data() + 8, rate * channels * bits / 8);
    StoreLe16(f.data() + 12, static_cast<uint16_t>(channels * bits / 8));
    StoreLe16(f.data() + 14, bits);
    f.resize(size);
    return f;
}
