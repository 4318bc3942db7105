#pragma once
// MurmurHash2, the published 32-bit algorithm (Austin Appleby), read little-endian so the
// result is the same on every machine. Pack archives and the label index hash names with it.

#include <cstddef>
#include <cstdint>
#include <string_view>

uint32_t MurmurHash2(const void* data, size_t length, uint32_t seed = 0);

inline uint32_t MurmurHash2(std::string_view text, uint32_t seed = 0) {
    return MurmurHash2(text.data(), text.size(), seed);
}
