/*
 * Looks for a data block behind the executable's own code and reads the preview picture stored in
 * it. CheckAppendedData fills an AppendedDataCheck from the block header, and ReadPreviewBitmap
 * then uses that result to find and size the picture. Both get their bytes through an
 * ExecutableReader, so they do not depend on a real file; the two Own functions supply the running
 * executable.
 */
#include "shell/appended_data.h"

#include <cstdio>
#include <cstring>

#include "common/byte_reader.h"
#include "platform/os/executable.h"
#include "platform/os/file.h"
#include "platform/os/paths.h"

namespace {

constexpr uint8_t kMagic[4] = {'K', 'S', 'E', 'R'};
constexpr size_t kBlockHeaderSize = 16;

// Opens the file anew for each read; both file calls report success as 0.
bool ReadFileBytes(const std::string& path, uint64_t position, size_t count, uint8_t* out) {
    os::File file;
    return file.Open(path, os::File::Access::kRead) == 0 && file.ReadAt(position, std::span<uint8_t>(out, count)) == 0;
}

ExecutableReader ReaderOf(const std::string& exe) {
    // The path is captured by value, so the reader stays usable after the caller's string is gone.
    return [exe](uint64_t position, size_t count, uint8_t* out) { return ReadFileBytes(exe, position, count, out); };
}

}  // namespace

AppendedDataCheck CheckAppendedData(std::optional<uint32_t> storedOffset, uint64_t fileLength,
                                    const ExecutableReader& read) {
    AppendedDataCheck check;
    if (!storedOffset || *storedOffset == 0) {
        check.mOffsetMissing = true;
        return check;
    }
    uint32_t offset = *storedOffset;
    uint8_t header[kBlockHeaderSize] = {};
    // The magic is read alone first, so a file that ends within the 16-byte header can still match
    // it; the pack offset and preview size then stay 0.
    bool magic = read(offset, 4, header) && std::memcmp(header, kMagic, 4) == 0;
    if (magic && read(offset, kBlockHeaderSize, header)) {
        ByteReader r(header, sizeof header);
        r.Skip(4);
        check.mPackOffset = r.U32();
        check.mPreviewSize = r.U32();
        check.mScreenSaver = check.mPreviewSize > 0;
    }
    // The block offset is stored only when all conditions hold, so it stays 0 for an executable
    // without appended data.
    check.mAppended = offset != 4 && fileLength > 0 && fileLength != offset && magic;
    if (check.mAppended) check.mBlockOffset = offset;
    return check;
}

AppendedDataCheck CheckOwnAppendedData() {
    std::string exe = os::ExecutablePath();
    const uint64_t length = static_cast<uint64_t>(os::StatPath(exe).mSize);
    return CheckAppendedData(os::ReadExecutableResources().mAppendedOffset, length, ReaderOf(exe));
}

std::optional<std::string> ReadPreviewBitmap(const AppendedDataCheck& check, uint64_t fileLength,
                                             const ExecutableReader& read) {
    if (!check.mAppended || check.mPreviewSize == 0) return std::nullopt;
    // Widened before adding, as an offset near 2^32 would wrap in 32 bits.
    const uint64_t start = uint64_t{check.mBlockOffset} + kBlockHeaderSize;
    // The order matters: start is compared with the length first, so the subtraction cannot wrap.
    // With a block at 1000 in a file of 1500 bytes, start is 1016 and 484 bytes remain; a preview
    // of 484 passes, one of 485 does not.
    if (check.mPreviewSize > kLargestPreviewBitmap || start > fileLength || check.mPreviewSize > fileLength - start)
        return std::nullopt;
    std::string bitmap(check.mPreviewSize, '\0');
    if (!read(start, bitmap.size(), reinterpret_cast<uint8_t*>(bitmap.data()))) return std::nullopt;
    return bitmap;
}

std::optional<std::string> ReadOwnPreviewBitmap(const AppendedDataCheck& check) {
    std::string exe = os::ExecutablePath();
    std::optional<std::string> bitmap =
        ReadPreviewBitmap(check, static_cast<uint64_t>(os::StatPath(exe).mSize), ReaderOf(exe));
    // An executable without a preview also yields nothing, but that is normal and stays silent;
    // only a declared preview that could not be delivered is reported.
    if (!bitmap && check.mAppended && check.mPreviewSize != 0)
        std::fprintf(stderr, "kavori: the preview bitmap of %s is not shown: %u bytes run past the file or above %u\n",
                     exe.c_str(), check.mPreviewSize, kLargestPreviewBitmap);
    return bitmap;
}
