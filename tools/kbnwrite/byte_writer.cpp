/*
 * Builds wider numbers from narrower ones, low half first, so they are stored little-endian on any
 * machine.
 */
#include "byte_writer.h"

#include <bit>

#include "common/byte_reader.h"

namespace kbnwrite {

void ByteWriter::U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
}

void ByteWriter::U64(uint64_t v) {
    U32(static_cast<uint32_t>(v));
    U32(static_cast<uint32_t>(v >> 32));
}

void ByteWriter::F64(double v) { U64(std::bit_cast<uint64_t>(v)); }

void ByteWriter::CString(std::string_view text) {
    Text(text);
    U8(0);
}

void ByteWriter::PatchU32(size_t at, uint32_t v) {
    // A patch not wholly inside the written bytes is ignored; testing at first keeps the
    // subtraction from wrapping.
    if (at <= mBytes.size() && mBytes.size() - at >= 4) StoreLe32(mBytes.data() + at, v);
}

}  // namespace kbnwrite
