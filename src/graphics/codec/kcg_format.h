#pragma once
// The engine's own image file: a 56-byte header, then the pixels in PixelBuffer order, stored
// as they are or as two zlib streams that inflate one after the other into the buffer (so that
// two workers can inflate them at once). All integers little-endian.

#include <cstddef>
#include <cstdint>

namespace kcg {

inline constexpr uint8_t kMagic[4] = {'K', 'C', 'G', 0};
inline constexpr size_t kWidthAt = 4;
inline constexpr size_t kHeightAt = 8;
inline constexpr size_t kStorageAt = 16;
inline constexpr size_t kFirstInflatedAt = 32;
inline constexpr size_t kFirstStoredAt = 36;
inline constexpr size_t kSecondInflatedAt = 48;
inline constexpr size_t kSecondStoredAt = 52;
inline constexpr size_t kHeaderBytes = 56;

inline constexpr uint32_t kStorageStored = 0;
inline constexpr uint32_t kStorageTwoStreams = 1;

}  // namespace kcg
