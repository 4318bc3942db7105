/*
 * Decodes BMP files from memory in two ways that share the header, palette and row helpers.
 * DecodeBmp accepts five bit depths, records a refusal as a numbered note in its DecodeResult and
 * marks 32-bit pictures as having alpha. DecodeBmpPicture takes only 24 and 32 bits, answers a
 * plain bool and forces the pixels opaque. Both validate the header and the extent of the rows
 * before they size the image, since ConvertRow itself checks no bounds.
 */
#include <cstring>

#include "common/byte_reader.h"
#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"

// BMP files: the 14-byte file header, the 40-byte info header, the palette behind them and
// rows stored bottom-up (the preview picture may store them top-down), each padded to 4 bytes.

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kPaletteAt = kFileHeaderBytes + kInfoHeaderBytes;
constexpr uint16_t kMagic = 0x4D42;  // "BM"

struct BmpHeader {
    uint16_t mMagic = 0;
    uint32_t mDataOffset = 0;
    uint32_t mInfoSize = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    uint16_t mPlanes = 0;
    uint16_t mBitCount = 0;
    uint32_t mCompression = 0;
    uint32_t mColoursUsed = 0;
};

// The header fields; a field the file is too short to hold reads as 0.
BmpHeader ReadHeader(std::span<const uint8_t> file) {
    BmpHeader h;
    uint32_t width = 0, height = 0;
    ReadLe16At(file, 0, h.mMagic);
    ReadLe32At(file, 10, h.mDataOffset);
    ReadLe32At(file, 14, h.mInfoSize);
    ReadLe32At(file, 18, width);
    ReadLe32At(file, 22, height);
    ReadLe16At(file, 26, h.mPlanes);
    ReadLe16At(file, 28, h.mBitCount);
    ReadLe32At(file, 30, h.mCompression);
    ReadLe32At(file, 46, h.mColoursUsed);
    // Both sides are read unsigned and then reinterpreted, so a stored 0xFFFFFFFE becomes -2 and
    // the sign of the height survives for the callers to test.
    h.mWidth = static_cast<int32_t>(width);
    h.mHeight = static_cast<int32_t>(height);
    return h;
}

// The palette from offset 54, every entry made opaque; entries the file does not hold stay
// opaque black.
void ReadPalette(std::span<const uint8_t> file, const BmpHeader& header, uint32_t (&palette)[256]) {
    // All 256 entries are set first because an 8-bit pixel can name an index beyond the stated
    // colour count.
    for (uint32_t& entry : palette) entry = 0xFF000000u;
    uint64_t count = header.mColoursUsed != 0 ? header.mColoursUsed : (uint64_t{1} << header.mBitCount);
    if (count > 256) count = 256;
    for (size_t i = 0; i < count; ++i) {
        uint32_t value = 0;
        if (!ReadLe32At(file, kPaletteAt + i * 4, value)) break;
        palette[i] = value | 0xFF000000u;
    }
}

// The bit total is rounded up to a multiple of 32 before it becomes bytes: 10 pixels at 1 bit give
// (10 + 31) / 32 = 1 unit, so 4 bytes.
size_t RowBytes(int32_t width, uint16_t bitCount) {
    return ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
}

void StorePixel(uint8_t* at, uint32_t value) { std::memcpy(at, &value, 4); }

// One file row into an image row.
void ConvertRow(const uint8_t* in, uint8_t* out, int32_t width, uint16_t bitCount, const uint32_t (&palette)[256]) {
    const size_t w = static_cast<size_t>(width);
    switch (bitCount) {
        case 1:
            for (size_t x = 0; x < w; ++x) StorePixel(out + x * 4, palette[(in[x >> 3] >> (7 - (x & 7))) & 1]);
            break;
        case 4:
            // Two pixels share a byte, the left one in the high half: x = 4 takes byte 2 shifted
            // by 4, x = 5 the same byte unshifted.
            for (size_t x = 0; x < w; ++x) StorePixel(out + x * 4, palette[(in[x >> 1] >> ((x & 1) ? 0 : 4)) & 15]);
            break;
        case 8:
            for (size_t x = 0; x < w; ++x) StorePixel(out + x * 4, palette[in[x]]);
            break;
        case 24:
            // Only the width * 3 pixel bytes are read; the padding is passed over when the caller
            // steps by rowBytes.
            for (size_t x = 0; x < w; ++x) {
                out[x * 4] = in[x * 3];
                out[x * 4 + 1] = in[x * 3 + 1];
                out[x * 4 + 2] = in[x * 3 + 2];
                out[x * 4 + 3] = 0xFF;
            }
            break;
        default:
            std::memcpy(out, in, w * 4);
            break;
    }
}

}  // namespace

DecodeResult DecodeBmp(ImageData& image, std::span<const uint8_t> file) {
    DecodeResult result;
    const BmpHeader header = ReadHeader(file);
    // A file too short for the magic leaves mMagic at 0, so it is refused here as well.
    if (header.mMagic != kMagic || file.size() < kPaletteAt) {
        result.Refuse(100070);
        return result;
    }
    if (header.mDataOffset < 11) {
        result.Refuse(100080);
        return result;
    }
    if (header.mHeight < 0) {
        result.Refuse(100092);
        return result;
    }
    // This has to precede the size arithmetic: with both sides within 8192, rowBytes * height is
    // at most 32768 * 8192 = 268435456, which cannot overflow.
    if (!CheckDecodedSize(header.mWidth, header.mHeight, 100080, result)) return result;
    const uint16_t bits = header.mBitCount;
    const bool supported = bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32;
    if ((bits == 4 || bits == 8) && header.mCompression != 0) {
        result.Refuse(100090);
        return result;
    }
    // An unsupported depth gets 0 and skips the extent check, because its rows are never read.
    const size_t rowBytes = supported ? RowBytes(header.mWidth, bits) : 0;
    const size_t height = static_cast<size_t>(header.mHeight);
    // Rows that would run past the file are refused rather than read.
    if (supported && (header.mDataOffset > file.size() || rowBytes * height > file.size() - header.mDataOffset)) {
        result.Refuse(100080);
        return result;
    }

    // A null answer needs no further note, as the allocation has already put its failure in the
    // result.
    if (!AllocDecodedImage(image, header.mWidth, header.mHeight, result)) return result;
    if (!supported) {
        // A bit count this reader does not know leaves a cleared image.
        std::memset(image.mPixels.Bytes(), 0, image.ImageBytes());
        return result;
    }
    uint32_t palette[256];
    // Deeper formats leave the palette unset, which is harmless because ConvertRow indexes it only
    // for 1, 4 and 8 bits.
    if (bits <= 8) ReadPalette(file, header, palette);
    const uint8_t* data = file.data() + header.mDataOffset;
    for (size_t y = 0; y < height; ++y)
        ConvertRow(data + (height - 1 - y) * rowBytes, image.Row(static_cast<int32_t>(y)), header.mWidth, bits, palette);
    if (bits == 32) image.mHasAlpha = 1;
    return result;
}

bool DecodeBmpPicture(ImageData& image, std::span<const uint8_t> file) {
    constexpr int32_t kMaxSide = 16384;
    // The compression field occupies offsets 30 to 33, so 34 bytes hold every field tested below.
    // The length check keeps a missing compression field, read as 0, from passing for an
    // uncompressed file.
    constexpr size_t kFieldsUpToCompression = 34;
    const BmpHeader header = ReadHeader(file);
    const uint16_t bits = header.mBitCount;
    if (file.size() < kFieldsUpToCompression || header.mMagic != kMagic || header.mInfoSize < kInfoHeaderBytes ||
        header.mPlanes != 1 || (bits != 24 && bits != 32) || header.mCompression != 0) {
        return false;
    }
    // A negative height stores the top row first.
    const bool topDown = header.mHeight < 0;
    // Widening before the negation matters for the lowest 32-bit height, whose positive value
    // 2147483648 has no int32_t form; here it is simply refused as above kMaxSide.
    const int64_t rows = topDown ? -static_cast<int64_t>(header.mHeight) : header.mHeight;
    if (header.mWidth <= 0 || header.mWidth > kMaxSide || rows <= 0 || rows > kMaxSide) return false;
    const size_t rowBytes = RowBytes(header.mWidth, bits);
    const size_t height = static_cast<size_t>(rows);
    // The offset is compared first because the subtraction is unsigned and would wrap for an
    // offset past the end.
    if (header.mDataOffset > file.size() || rowBytes * height > file.size() - header.mDataOffset) return false;
    if (!image.mPixels.Resize(header.mWidth, static_cast<int32_t>(rows))) return false;
    image.mWidth = header.mWidth;
    image.mHeight = static_cast<int32_t>(rows);
    uint32_t palette[256];
    const uint8_t* data = file.data() + header.mDataOffset;
    for (size_t y = 0; y < height; ++y) {
        uint8_t* out = image.Row(static_cast<int32_t>(y));
        // For three rows, output row 0 reads file row 0 when top-down and file row 2 otherwise.
        ConvertRow(data + (topDown ? y : height - 1 - y) * rowBytes, out, header.mWidth, bits, palette);
        // Byte 3 of each pixel is its alpha; this overwrites whatever a 32-bit row brought along.
        for (size_t x = 3; x < static_cast<size_t>(header.mWidth) * 4; x += 4) out[x] = 0xFF;
    }
    return true;
}
