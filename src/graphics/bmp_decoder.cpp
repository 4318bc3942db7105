/*
 * Turns a BMP file held in memory into top-down rows of four bytes per pixel in an ImageData.
 * DecodeBmp reads the header fields in file order, answers -1 for a file it refuses, and allocates
 * a picture of a supported depth only once its rows are known to lie inside the file. ReadPalette
 * then supplies the colours for depths up to 8 bits, and ConvertRow expands one padded file row at
 * a time. An unsupported bit count still returns 0.
 */
#include <cstring>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "graphics/image_decoders.h"
#include "graphics/image_pixels.h"
#include "graphics/primitive_table.h"

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kPaletteAt = kFileHeaderBytes + kInfoHeaderBytes;

struct BmpHeader {
    uint32_t mDataOffset = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    uint16_t mBitCount = 0;
    uint32_t mCompression = 0;
    uint32_t mColoursUsed = 0;
};

// The palette from offset 54, every entry made opaque; entries the file does not hold stay
// opaque black.
void ReadPalette(std::span<const uint8_t> file, const BmpHeader& header, uint32_t (&palette)[256]) {
    for (uint32_t& entry : palette) entry = 0xFF000000u;
    // A colour count of 0 stands for the full palette of the depth, so 4 bits give 1 << 4 = 16
    // entries. A larger stated count is cut to the 256 the array holds.
    uint64_t count = header.mColoursUsed != 0 ? header.mColoursUsed : (uint64_t{1} << header.mBitCount);
    if (count > 256) count = 256;
    for (size_t i = 0; i < count; ++i) {
        uint32_t value = 0;
        if (!ReadLe32At(file, kPaletteAt + i * 4, value)) break;
        palette[i] = value | 0xFF000000u;
    }
}

// Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes, of which 15 hold pixels.
size_t RowBytes(int32_t width, uint16_t bitCount) {
    return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
}

void StorePixel(uint8_t* at, uint32_t value) { std::memcpy(at, &value, 4); }

// One bottom-up file row into an image row.
void ConvertRow(const uint8_t* in, uint8_t* out, int32_t width, uint16_t bitCount, const uint32_t (&palette)[256]) {
    const size_t w = static_cast<size_t>(width);
    switch (bitCount) {
        case 1:
            // The leftmost pixel is the top bit of its byte: x = 10 takes byte 1 and shifts it
            // right by 7 - 2 = 5.
            for (size_t x = 0; x < w; ++x) StorePixel(out + x * 4, palette[(in[x >> 3] >> (7 - (x & 7))) & 1]);
            break;
        case 4:
            for (size_t x = 0; x < w; ++x) StorePixel(out + x * 4, palette[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]);
            break;
        case 8:
            for (size_t x = 0; x < w; ++x) StorePixel(out + x * 4, palette[in[x]]);
            break;
        case 24:
            for (size_t x = 0; x < w; ++x) {
                out[x * 4] = in[x * 3];
                out[x * 4 + 1] = in[x * 3 + 1];
                out[x * 4 + 2] = in[x * 3 + 2];
                out[x * 4 + 3] = 0xFF;
            }
            break;
        default:
            // From DecodeBmp only 32-bit rows get here, and their fourth byte is kept as alpha.
            std::memcpy(out, in, w * 4);
            break;
    }
}

}  // namespace

int DecodeBmp(ImageData& image, std::span<const uint8_t> file, std::string_view name) {
    ByteReader reader(file);
    if (reader.U8() != 'B' || reader.U8() != 'M' || file.size() < kPaletteAt) {
        ReportErrorF(100070, true, {name});
        return -1;
    }
    BmpHeader header;
    // The reads below depend on their order: the skips pass over offsets 14, 26 and 34 to 45, so
    // the colour count comes from offset 46.
    reader.Seek(10);
    header.mDataOffset = reader.U32();
    reader.Skip(4);
    header.mWidth = reader.I32();
    header.mHeight = reader.I32();
    reader.Skip(2);
    header.mBitCount = reader.U16();
    header.mCompression = reader.U32();
    reader.Skip(12);
    header.mColoursUsed = reader.U32();

    if (header.mDataOffset < 11) {
        ReportErrorF(100080, true, {name});
        return -1;
    }
    if (header.mHeight < 0) {
        ReportErrorF(100092, true, {name});
        return -1;
    }
    if (!CheckImageSize(header.mWidth, header.mHeight, name, 100080)) return -1;
    const uint16_t bits = header.mBitCount;
    const bool supported = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    if ((bits == 4 || bits == 8) && header.mCompression != 0) {
        ReportErrorF(100090, true, {name});
        return -1;
    }
    const size_t rowBytes = supported ? RowBytes(header.mWidth, bits) : 0;
    const size_t height = static_cast<size_t>(header.mHeight);
    // Rows that would run past the file are refused rather than read.
    if (supported && (header.mDataOffset > file.size() || rowBytes * height > file.size() - header.mDataOffset)) {
        ReportErrorF(100080, true, {name});
        return -1;
    }

    if (!AllocImage(image, header.mWidth, header.mHeight, name)) return -1;
    if (!supported) {
        // A bit count this reader does not know leaves a cleared image.
        ClearBytes(image.mPixels.Bytes(), image.ImageBytes());
        return 0;
    }
    uint32_t palette[256];
    if (bits <= 8) ReadPalette(file, header, palette);
    const uint8_t* data = file.data() + header.mDataOffset;
    // The last file row is the top of the picture: with a height of 3, y = 0 reads row 2.
    for (size_t y = 0; y < height; ++y)
        ConvertRow(data + (height - 1 - y) * rowBytes, image.Row(static_cast<int32_t>(y)), header.mWidth, bits, palette);
    if (bits == 32) image.mHasAlpha = 1;
    return 0;
}
