#pragma once
// Repair data of pack entries: after an entry's stored bytes an archive may hold the low 16 bits
// of the CRC-32 of each 1024-byte block and one parity block (byte k is the XOR of byte k of
// every block). A block that is the only damaged one at a byte position can be rebuilt.
//
//   uint32 parity length P (0: no repair data; otherwise 1024)
//   uint32 block count N
//   N x uint16 block CRC values
//   P parity bytes

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr size_t kPackRepairBlockSize = 1024;
// The parity length and block count in front of the CRC values.
inline constexpr size_t kPackRepairHeaderSize = 8;

// The number of 1024-byte blocks of `size` bytes, the last one possibly shorter.
size_t PackRepairBlockCount(size_t size);

// The whole repair block for `stored`.
std::vector<uint8_t> BuildPackRepairBlock(std::span<const uint8_t> stored);

// Rebuilds damaged blocks of `data` from the CRC values and the parity that follow the repair
// header (`tail` holds 2 x N + 1024 bytes, N the block count of `data`). 1 when the data then
// matches `checksum`, -1 otherwise (the data may have been changed either way).
int RepairPackData(std::span<uint8_t> data, std::span<const uint8_t> tail, uint32_t checksum);
