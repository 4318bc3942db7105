#pragma once
// The executable's own resource values. They live in an ELF section of the binary, which a
// post-build step (and `kpf bundle`) patches: KS_RES holds the offset at which appended game
// data starts (the size of the executable as built), KS_BIN a marker of at most 4 bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace os {

struct ExecutableResources {
    std::optional<uint32_t> mAppendedOffset;  // KS_RES; missing when the section is absent
    std::optional<uint32_t> mBinSize;         // size of KS_BIN; missing when absent
};
ExecutableResources ReadExecutableResources();
// The same values as they stand in an executable's bytes (to check a patched or bundled file);
// both missing when the bytes hold no resource block.
ExecutableResources ReadExecutableResourcesFrom(std::span<const uint8_t> image);

// The name of the ELF section that holds the values.
inline constexpr const char* kResourceSection = ".ksres";

// Sets KS_RES inside an executable's bytes (the post-build step and `kpf bundle` use it).
// False when the bytes hold no resource block.
bool PatchAppendedOffset(std::vector<uint8_t>& image, uint32_t appendedOffset);

}  // namespace os
