#pragma once
// The layout of save files (".sd", little-endian) and of their entries.
//   header: "KSSD" | int32 version 481 | int32 entry count | int32 index size 1024
//           | 1024 x int32 index (entry d's file offset at position d - 1, 0 when absent)
//   entries from offset 4112: int32 DNO | uint8 kind | uint8 1 | uint16 variable number
//           | int32 E | int32 U | E data bytes
//   kind 0 and 1: the data is the zlib-compressed payload of U bytes; kind 2: a sequence of
//   blocks: uint8 0 | uint8 1 | uint16 variable number | int32 e | int32 u | e bytes.
// A pending entry in memory is an entry without its leading DNO.

#include <cstddef>
#include <cstdint>

namespace save {

inline constexpr char kMagic[4] = {'K', 'S', 'S', 'D'};
inline constexpr int32_t kVersion = 481;
inline constexpr size_t kIndexEntries = 1024;
inline constexpr size_t kCountOffset = 8;
inline constexpr size_t kIndexSizeOffset = 12;
inline constexpr size_t kIndexOffset = 16;
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kEntriesOffset = kIndexOffset + 4 * kIndexEntries;  // 4112

// Entry header, counted from the DNO.
inline constexpr size_t kEntryHeaderSize = 16;
inline constexpr size_t kEntryKindOffset = 4;
inline constexpr size_t kEntryStoredSizeOffset = 8;   // E
inline constexpr size_t kPendingHeaderSize = kEntryHeaderSize - 4;  // without the DNO
inline constexpr size_t kPendingStoredSizeOffset = 4;
inline constexpr size_t kPendingUnpackedSizeOffset = 8;
inline constexpr size_t kBlockHeaderSize = 12;
// The furthest an entry can reach: the largest offset, the entry header and the largest E.
inline constexpr uint64_t kLargestFile = uint64_t{UINT32_MAX} + kEntryHeaderSize + uint64_t{INT32_MAX};

// Variable payload: int32 value type | int32 dimension count c | c x int32 sizes
// | int32 data size | data (numbers: 8 bytes each; texts: int32 length and the bytes).
inline constexpr int64_t kLargestDataSize = 40000000;
inline constexpr size_t kLargestPayloadHeader = 4 + 4 + 8 * 4 + 4;
inline constexpr uint32_t kLargestVariablePayload = kLargestDataSize + kLargestPayloadHeader;
inline constexpr int32_t kLongestSavedText = 4096;

// Save file names: at most 32 bytes, no folder separator, ".sd" appended.
inline constexpr size_t kLongestName = 32;
inline constexpr char kExtension[] = ".sd";

}  // namespace save
