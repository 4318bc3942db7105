/*
 * Turns an uncompressed BMP into opaque BGRA with the top row first. The header is read in file
 * order and checked before its sizes are used, and the outputs are written only once the pixel
 * data is known to be complete, so a failure leaves them untouched.
 */
#include "platform/video/bitmap_file.h"

#include <cstdint>

#include "common/byte_reader.h"

namespace video {
namespace {

constexpr int32_t kMaxSide = 16384;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;

}  // namespace

bool DecodeBitmapFile(std::string_view file, std::string& bgra, int& width, int& height) {
    ByteReader reader(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    uint16_t magic = reader.U16();
    reader.Skip(8);
    uint32_t pixelOffset = reader.U32();
    uint32_t headerSize = reader.U32();
    int32_t fileWidth = reader.I32();
    int32_t fileHeight = reader.I32();
    uint16_t planes = reader.U16();
    uint16_t bits = reader.U16();
    uint32_t compression = reader.U32();
    if (!reader.Ok() || magic != 0x4D42 || headerSize < kInfoHeaderSize || planes != 1 ||
        (bits != 24 && bits != 32) || compression != kUncompressed) {
        return false;
    }
    // A negative height stores the top row first.
    bool topDown = fileHeight < 0;
    // Widened before negating, since the lowest int32_t has no positive counterpart.
    int64_t rows = topDown ? -static_cast<int64_t>(fileHeight) : fileHeight;
    if (fileWidth <= 0 || fileWidth > kMaxSide || rows <= 0 || rows > kMaxSide) return false;
    size_t bytesPerPixel = bits / 8;
    // Rows are padded to four bytes: three pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes.
    size_t stride = (static_cast<size_t>(fileWidth) * bits + 31) / 32 * 4;
    if (!reader.Seek(pixelOffset)) return false;
    std::span<const uint8_t> pixels = reader.Take(stride * static_cast<size_t>(rows));
    if (!reader.Ok()) return false;

    width = fileWidth;
    height = static_cast<int>(rows);
    bgra.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\0');
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        // With ten rows stored bottom-up, output row 0 comes from file row 9.
        size_t fileRow = topDown ? y : static_cast<size_t>(height) - 1 - y;
        const uint8_t* in = pixels.data() + fileRow * stride;
        char* out = bgra.data() + y * static_cast<size_t>(width) * 4;
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            out[x * 4] = static_cast<char>(in[x * bytesPerPixel]);
            out[x * 4 + 1] = static_cast<char>(in[x * bytesPerPixel + 1]);
            out[x * 4 + 2] = static_cast<char>(in[x * bytesPerPixel + 2]);
            // Alpha is forced to opaque, even where a 32-bit file has a fourth byte.
            out[x * 4 + 3] = static_cast<char>(0xFF);
        }
    }
    return true;
}

}  // namespace video
