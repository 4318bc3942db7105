#include "resource/pack_repair.h"

#include <algorithm>
#include <array>
#include <zlib.h>

#include "common/byte_reader.h"
#include "common/murmur_hash2.h"

namespace {

uint16_t BlockCrc(std::span<const uint8_t> block) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, block.data(), static_cast<uInt>(block.size()));
    return static_cast<uint16_t>(crc & 0xFFFFu);
}

std::span<const uint8_t> Block(std::span<const uint8_t> data, size_t j) {
    size_t start = j * kPackRepairBlockSize;
    return data.subspan(start, std::min(kPackRepairBlockSize, data.size() - start));
}

// Byte k of every block XORed together; bytes past the end of the data count as 0.
std::array<uint8_t, kPackRepairBlockSize> Parity(std::span<const uint8_t> data) {
    std::array<uint8_t, kPackRepairBlockSize> parity{};
    for (size_t i = 0; i < data.size(); ++i) parity[i % kPackRepairBlockSize] ^= data[i];
    return parity;
}

}  // namespace

size_t PackRepairBlockCount(size_t size) { return (size + kPackRepairBlockSize - 1) / kPackRepairBlockSize; }

std::vector<uint8_t> BuildPackRepairBlock(std::span<const uint8_t> stored) {
    size_t blocks = PackRepairBlockCount(stored.size());
    std::vector<uint8_t> out(kPackRepairHeaderSize + 2 * blocks + kPackRepairBlockSize);
    StoreLe32(&out[0], static_cast<uint32_t>(kPackRepairBlockSize));
    StoreLe32(&out[4], static_cast<uint32_t>(blocks));
    for (size_t j = 0; j < blocks; ++j) StoreLe16(&out[kPackRepairHeaderSize + 2 * j], BlockCrc(Block(stored, j)));
    std::array<uint8_t, kPackRepairBlockSize> parity = Parity(stored);
    std::copy(parity.begin(), parity.end(), out.begin() + static_cast<std::ptrdiff_t>(kPackRepairHeaderSize + 2 * blocks));
    return out;
}

int RepairPackData(std::span<uint8_t> data, std::span<const uint8_t> tail, uint32_t checksum) {
    size_t blocks = PackRepairBlockCount(data.size());
    if (tail.size() != 2 * blocks + kPackRepairBlockSize) return -1;
    std::span<const uint8_t> stored = tail.subspan(2 * blocks);
    // Which byte positions differ is decided once, on the parity before any change; the
    // running column values follow each change, so a rebuilt byte is the stored parity XOR
    // the other blocks as they stand at that moment.
    const std::array<uint8_t, kPackRepairBlockSize> before = Parity(data);
    std::array<uint8_t, kPackRepairBlockSize> column = before;

    for (size_t j = 0; j < blocks; ++j) {
        uint16_t expected = static_cast<uint16_t>(tail[2 * j] | tail[2 * j + 1] << 8);
        if (BlockCrc(Block(data, j)) == expected) continue;
        for (size_t k = 0; k < kPackRepairBlockSize; ++k) {
            size_t at = j * kPackRepairBlockSize + k;
            if (stored[k] == before[k] || at >= data.size()) continue;
            uint8_t value = static_cast<uint8_t>(stored[k] ^ column[k] ^ data[at]);
            column[k] = static_cast<uint8_t>(column[k] ^ data[at] ^ value);
            data[at] = value;
        }
    }
    return MurmurHash2(data.data(), data.size()) == checksum ? 1 : -1;
}
