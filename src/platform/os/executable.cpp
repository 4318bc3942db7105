#include "platform/os/executable.h"

#include <algorithm>
#include <array>

#include "common/byte_reader.h"

namespace os {
namespace {

inline constexpr size_t kMagicSize = 16;

// The resource block as it lies in the ".ksres" section: a magic that no other bytes of the
// program contain, then KS_RES and the size of KS_BIN as little-endian uint32 values.
struct ResourceBlock {
    uint8_t mMagic[kMagicSize];
    uint8_t mAppendedOffset[4];
    uint8_t mBinSize[4];
};
inline constexpr size_t kAppendedOffsetAt = kMagicSize;
inline constexpr size_t kBinSizeAt = kMagicSize + 4;

// Volatile, because the values read at run time are those a patch wrote into the file after
// linking, not the ones the compiler saw; `used` keeps the block in every executable that
// reads it. A build that was never patched answers KS_RES = 0.
__attribute__((used, section(".ksres"))) const volatile ResourceBlock kResourceBlock = {
    {0x4b, 0x53, 0x52, 0x45, 0x53, 0x9c, 0x31, 0xe7, 0x5a, 0x0d, 0xb4, 0x62, 0xf8, 0x17, 0xa3, 0x4e},
    {0, 0, 0, 0},
    {4, 0, 0, 0},
};

// The block is read byte by byte: each read must reach the file's bytes.
uint32_t LittleEndian(const volatile uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The magic read from the block itself, so that the program holds no second copy of it that
// a search could find first.
std::array<uint8_t, kMagicSize> Magic() {
    std::array<uint8_t, kMagicSize> magic{};
    for (size_t i = 0; i < kMagicSize; ++i) magic[i] = kResourceBlock.mMagic[i];
    return magic;
}

// The offset of the first whole resource block inside `image`, or the image size when none.
size_t FindBlock(std::span<const uint8_t> image) {
    std::array<uint8_t, kMagicSize> magic = Magic();
    auto at = std::search(image.begin(), image.end(), magic.begin(), magic.end());
    size_t offset = static_cast<size_t>(at - image.begin());
    if (at == image.end() || image.size() - offset < sizeof(ResourceBlock)) return image.size();
    return offset;
}

}  // namespace

ExecutableResources ReadExecutableResources() {
    return {LittleEndian(kResourceBlock.mAppendedOffset), LittleEndian(kResourceBlock.mBinSize)};
}

ExecutableResources ReadExecutableResourcesFrom(std::span<const uint8_t> image) {
    size_t at = FindBlock(image);
    if (at == image.size()) return {};
    uint32_t offset = 0, binSize = 0;
    ReadLe32At(image, at + kAppendedOffsetAt, offset);
    ReadLe32At(image, at + kBinSizeAt, binSize);
    return {offset, binSize};
}

bool PatchAppendedOffset(std::vector<uint8_t>& image, uint32_t appendedOffset) {
    size_t at = FindBlock(image);
    if (at == image.size()) return false;
    StoreLe32(image.data() + at + kAppendedOffsetAt, appendedOffset);
    return true;
}

}  // namespace os
