/*
 * Builds the whole bitmap file in memory: a 54-byte header put together field by field, low byte
 * first, then the pixel rows.
 */
#include "files/bmp_writer.h"

#include <cstddef>

namespace {

constexpr uint32_t kHeaderBytes = 14 + 40;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const uint8_t* bgra, int32_t width, int32_t height) {
    const auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    // Rounds up to a multiple of four: width 5 gives 15 bytes, and (15 + 3) & ~3 is 16, so that
    // row gets one zero byte.
    const size_t rowBytes = (w * 3 + 3) & ~size_t{3};
    const auto dataBytes = static_cast<uint32_t>(rowBytes * h);
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataBytes + kHeaderBytes);
    Put32(out, 0);
    Put32(out, kHeaderBytes);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    // The test comes before the decrement, so y runs from h - 1 down to 0 and a height of 0 writes
    // no rows.
    for (size_t y = h; y-- > 0;) {
        const uint8_t* row = bgra + y * w * 4;
        for (size_t x = 0; x < w; ++x) out.insert(out.end(), row + x * 4, row + x * 4 + 3);
        out.resize(out.size() + rowBytes - w * 3, 0);
    }
    return out;
}
