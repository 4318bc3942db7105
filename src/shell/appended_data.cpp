#include "shell/appended_data.h"

#include <cstring>

#include "common/byte_reader.h"
#include "platform/os/executable.h"
#include "platform/os/file.h"
#include "platform/os/paths.h"

namespace {

constexpr uint8_t kMagic[4] = {'K', 'S', 'E', 'R'};
constexpr size_t kBlockHeaderSize = 16;

bool ReadFileBytes(const std::string& path, uint64_t position, size_t count, uint8_t* out) {
    os::File file;
    return file.Open(path, os::File::Access::kRead) == 0 && file.ReadAt(position, std::span<uint8_t>(out, count)) == 0;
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
    bool magic = read(offset, 4, header) && std::memcmp(header, kMagic, 4) == 0;
    if (magic && read(offset, kBlockHeaderSize, header)) {
        ByteReader r(header, sizeof header);
        r.Skip(4);
        check.mPackOffset = r.U32();
        check.mPreviewSize = r.U32();
        check.mScreenSaver = check.mPreviewSize > 0;
    }
    check.mAppended = offset != 4 && fileLength > 0 && fileLength != offset && magic;
    if (check.mAppended) check.mBlockOffset = offset;
    return check;
}

AppendedDataCheck CheckOwnAppendedData() {
    std::string exe = os::ExecutablePath();
    const uint64_t length = static_cast<uint64_t>(os::StatPath(exe).mSize);
    return CheckAppendedData(os::ReadExecutableResources().mAppendedOffset, length,
                             [&exe](uint64_t position, size_t count, uint8_t* out) {
                                 return ReadFileBytes(exe, position, count, out);
                             });
}

std::optional<std::string> ReadPreviewBitmap(const AppendedDataCheck& check) {
    if (!check.mAppended || check.mPreviewSize == 0) return std::nullopt;
    std::string bitmap(check.mPreviewSize, '\0');
    if (!ReadFileBytes(os::ExecutablePath(), uint64_t(check.mBlockOffset) + kBlockHeaderSize, bitmap.size(),
                       reinterpret_cast<uint8_t*>(bitmap.data())))
        return std::nullopt;
    return bitmap;
}
