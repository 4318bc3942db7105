#pragma once
// The executable's own resource values. They live in an ELF section of the binary, which a
// post-build step (and `kpf bundle`) patches: KS_RES holds the offset at which appended game
// data starts (the size of the executable as built), KS_BIN a marker of at most 4 bytes.

#include <cstdint>
#include <optional>
#include <string>

namespace os {

struct ExecutableResources {
    std::optional<uint32_t> mAppendedOffset;  // KS_RES; missing when the section is absent
    std::optional<uint32_t> mBinSize;         // size of KS_BIN; missing when absent
};
ExecutableResources ReadExecutableResources();

// The name of the ELF section and the magic that the patch step looks for.
inline constexpr const char* kResourceSection = ".ksres";

}  // namespace os
