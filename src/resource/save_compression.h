#pragma once
// zlib compression of save-entry payloads (level 1) and their checked decompression.

#include <cstdint>
#include <span>
#include <vector>

// Appends the compressed form of `payload` to `out`.
void AppendCompressed(std::span<const uint8_t> payload, std::vector<uint8_t>& out);
// Decompresses into at most `size` bytes: true with `out` holding the bytes; false when the
// data is damaged or would unpack to more than `size` bytes.
bool Decompress(std::span<const uint8_t> packed, uint32_t size, std::vector<uint8_t>& out);
