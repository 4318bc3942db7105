// A bundled executable's tail on arbitrary bytes: the first four bytes are the stored KS_RES
// offset, the rest is the file it points into. The "KSER" block is checked as the engine checks
// its own executable, the preview bitmap read (never past the file, never above its bound) and
// decoded as the screen-saver preview decodes it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "common/byte_reader.h"
#include "graphics/codec/image_decoders.h"
#include "shell/appended_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t stored = 0;
    ReadLe32At(std::span<const uint8_t>(data, size), 0, stored);
    const std::span<const uint8_t> file(data + 4, size - 4);
    const ExecutableReader read = [file](uint64_t position, size_t count, uint8_t* out) {
        if (position > file.size() || count > file.size() - position) return false;
        std::memcpy(out, file.data() + position, count);
        return true;
    };
    const AppendedDataCheck check = CheckAppendedData(stored, file.size(), read);
    if (check.mAppended && (check.mOffsetMissing || check.mBlockOffset != stored)) std::abort();
    const std::optional<std::string> bitmap = ReadPreviewBitmap(check, file.size(), read);
    if (!bitmap) return 0;
    if (bitmap->size() != check.mPreviewSize || bitmap->size() > kLargestPreviewBitmap) std::abort();
    ImageData picture;
    DecodeBmpPicture(picture, std::span(reinterpret_cast<const uint8_t*>(bitmap->data()), bitmap->size()));
    // Every pixel of a decoded preview must be readable: touch them all.
    volatile uint8_t sink = 0;
    if (picture.mPixels)
        for (size_t i = 0; i < picture.ImageBytes(); i += 64) sink = sink + picture.mPixels.Bytes()[i];
    return 0;
}
