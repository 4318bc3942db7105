#pragma once
// The game data appended to the executable: the resource value KS_RES gives the offset of a
// "KSER" block (magic, pack offset from the block start, preview size, 4 unused bytes, the
// optional screen-saver preview BMP) behind which the pack archive follows.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct AppendedDataCheck {
    bool mOffsetMissing = false;  // KS_RES absent or 0: the executable is not usable ("FS")
    bool mAppended = false;
    bool mScreenSaver = false;
    uint32_t mBlockOffset = 0;
    uint32_t mPackOffset = 0;
    uint32_t mPreviewSize = 0;
};

// Reads `count` bytes at `position` of the executable into `out`; false when it cannot.
using ExecutableReader = std::function<bool(uint64_t position, size_t count, uint8_t* out)>;

// `storedOffset` is KS_RES (none when the resource is missing), `fileLength` the executable's
// length. The executable has appended data when the offset is neither 0 nor 4, the file is
// longer than nothing and not exactly that long, and the magic is found at the offset.
AppendedDataCheck CheckAppendedData(std::optional<uint32_t> storedOffset, uint64_t fileLength,
                                    const ExecutableReader& read);

// The check on the running executable.
AppendedDataCheck CheckOwnAppendedData();

// A preview is a small picture; a size above this is damage, not a picture.
inline constexpr uint32_t kLargestPreviewBitmap = uint32_t{16} << 20;

// The preview bitmap of a screen-saver build (a whole BMP file) read through `read` from an
// executable of `fileLength` bytes; nothing without one, or when its size runs past the end
// of the file or above kLargestPreviewBitmap.
std::optional<std::string> ReadPreviewBitmap(const AppendedDataCheck& check, uint64_t fileLength,
                                             const ExecutableReader& read);
// The same from the running executable; a refused preview is said on standard error.
std::optional<std::string> ReadOwnPreviewBitmap(const AppendedDataCheck& check);
