/*
 * Hashes the input in four-byte words, then the last one to three bytes, then a final mix that
 * spreads late input over all the bits.
 */
#include "common/murmur_hash2.h"

uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed) {
    constexpr uint32_t m = 0x5bd1e995;
    constexpr int r = 24;
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t h = seed ^ static_cast<uint32_t>(length);

    while (length >= 4) {
        uint32_t k = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        p += 4;
        length -= 4;
    }

    // The cases fall through so the tail gathers little-endian: two bytes AB CD are mixed in as
    // 0xCDAB.
    switch (length) {
        case 3: h ^= uint32_t(p[2]) << 16; [[fallthrough]];
        case 2: h ^= uint32_t(p[1]) << 8; [[fallthrough]];
        case 1:
            h ^= uint32_t(p[0]);
            h *= m;
            break;
        default: break;
    }

    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}
