/*
 * Reads little-endian numbers, byte runs and strings from a span without leaving its bounds, and
 * stores numbers in the same byte order. ByteReader keeps a position that stays within the span
 * and a failure flag that its methods do not clear. A failed read returns zero or an empty result,
 * so a caller can read several fields and check for failure once. The ReadLe functions work at a
 * given offset and keep no state.
 */
#include "common/byte_reader.h"

#include <cstring>

namespace {

template <typename T>
T LoadLe(const uint8_t* p) {
    T value = 0;
    // Building the value byte by byte works for any host byte order and alignment: 34 12 gives
    // 0x1234. The inner cast widens the byte first, as a shift by 32 or more would be undefined on
    // an int.
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
    return value;
}

template <typename T>
void StoreLe(uint8_t* p, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

template <typename T>
bool ReadAt(std::span<const uint8_t> bytes, size_t offset, T& out) {
    // The offset is tested first so that the subtraction cannot wrap. On failure out keeps its
    // value.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) return false;
    out = LoadLe<T>(bytes.data() + offset);
    return true;
}

}  // namespace

// Comparing with the bytes left, instead of adding count to the position, avoids overflow for a
// huge count.
bool ByteReader::Need(size_t count) {
    if (mFailed || count > mBytes.size() - mPos) {
        mFailed = true;
        return false;
    }
    return true;
}

// The end itself is a valid position. After an earlier failure the position still moves, but the
// result stays false.
bool ByteReader::Seek(size_t pos) {
    if (pos > mBytes.size()) {
        mFailed = true;
        return false;
    }
    mPos = pos;
    return !mFailed;
}

bool ByteReader::Skip(size_t count) {
    if (!Need(count)) return false;
    mPos += count;
    return true;
}

uint8_t ByteReader::U8() {
    if (!Need(1)) return 0;
    return mBytes[mPos++];
}

uint16_t ByteReader::U16() {
    if (!Need(2)) return 0;
    uint16_t v = LoadLe<uint16_t>(mBytes.data() + mPos);
    mPos += 2;
    return v;
}

uint32_t ByteReader::U32() {
    if (!Need(4)) return 0;
    uint32_t v = LoadLe<uint32_t>(mBytes.data() + mPos);
    mPos += 4;
    return v;
}

uint64_t ByteReader::U64() {
    if (!Need(8)) return 0;
    uint64_t v = LoadLe<uint64_t>(mBytes.data() + mPos);
    mPos += 8;
    return v;
}

float ByteReader::F32() {
    uint32_t bits = U32();
    float v;
    // Copies the bit pattern; a failed read has bits 0 and so gives 0.0.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double ByteReader::F64() {
    uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::span<const uint8_t> ByteReader::Take(size_t count) {
    if (!Need(count)) return {};
    auto part = mBytes.subspan(mPos, count);
    mPos += count;
    return part;
}

// The view excludes the zero byte but the position moves past it: "ab" and its zero give length 2
// and advance by 3. A string with no zero before the end fails and does not move.
std::string_view ByteReader::CString() {
    if (mFailed || mPos == mBytes.size()) {
        mFailed = true;
        return {};
    }
    const uint8_t* start = mBytes.data() + mPos;
    const void* nul = std::memchr(start, 0, mBytes.size() - mPos);
    if (nul == nullptr) {
        mFailed = true;
        return {};
    }
    size_t length = static_cast<size_t>(static_cast<const uint8_t*>(nul) - start);
    mPos += length + 1;
    return {reinterpret_cast<const char*>(start), length};
}

ByteReader ByteReader::Sub(size_t count) {
    auto part = Take(count);
    ByteReader sub(part);
    // An empty part alone would look like a valid empty reader, so the failure is handed on.
    if (mFailed) sub.mFailed = true;
    return sub;
}

bool ReadLe16At(std::span<const uint8_t> bytes, size_t offset, uint16_t& out) { return ReadAt(bytes, offset, out); }
bool ReadLe32At(std::span<const uint8_t> bytes, size_t offset, uint32_t& out) { return ReadAt(bytes, offset, out); }
bool ReadLe64At(std::span<const uint8_t> bytes, size_t offset, uint64_t& out) { return ReadAt(bytes, offset, out); }

// The caller provides room for the full width at the address; no bounds are checked here.
void StoreLe16(uint8_t* at, uint16_t value) { StoreLe(at, value); }
void StoreLe32(uint8_t* at, uint32_t value) { StoreLe(at, value); }
void StoreLe64(uint8_t* at, uint64_t value) { StoreLe(at, value); }
