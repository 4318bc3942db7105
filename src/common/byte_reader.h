#pragma once
// Bounds-checked little-endian reads over a byte span.
//
// Every file the engine reads comes from outside and may be short or damaged. A reader never
// touches a byte outside its span: a read that would run past the end returns zero, leaves the
// position where it was and marks the reader failed. The flag is sticky, so a parser can read a
// whole record and check `Ok()` once; the caller then reports the data error its file defines.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes) : mBytes(bytes) {}
    ByteReader(const uint8_t* data, size_t size) : mBytes(data, size) {}

    bool Ok() const { return !mFailed; }
    bool Failed() const { return mFailed; }
    size_t Position() const { return mPos; }
    size_t Size() const { return mBytes.size(); }
    size_t Remaining() const { return mBytes.size() - mPos; }
    bool AtEnd() const { return mPos == mBytes.size(); }
    std::span<const uint8_t> Bytes() const { return mBytes; }

    // Moves to an absolute position; a position past the end fails the reader.
    bool Seek(size_t pos);
    bool Skip(size_t count);

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    uint64_t U64();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    int64_t I64() { return static_cast<int64_t>(U64()); }
    float F32();
    double F64();

    // The next `count` bytes, or an empty span (and a failed reader) when fewer remain.
    std::span<const uint8_t> Take(size_t count);
    // A NUL-terminated text; the NUL is consumed but not returned. Without a NUL before the end
    // the reader fails and the result is empty.
    std::string_view CString();

    // A sub-reader over `count` bytes at the current position, which moves past them.
    ByteReader Sub(size_t count);

private:
    bool Need(size_t count);

    std::span<const uint8_t> mBytes;
    size_t mPos = 0;
    bool mFailed = false;
};

// Single reads at an absolute offset, for formats addressed by offsets. They return false
// (and leave `out` alone) when the value does not lie inside the span.
bool ReadLe16At(std::span<const uint8_t> bytes, size_t offset, uint16_t& out);
bool ReadLe32At(std::span<const uint8_t> bytes, size_t offset, uint32_t& out);
bool ReadLe64At(std::span<const uint8_t> bytes, size_t offset, uint64_t& out);

// Little-endian stores into a buffer the caller has sized.
void StoreLe16(uint8_t* at, uint16_t value);
void StoreLe32(uint8_t* at, uint32_t value);
void StoreLe64(uint8_t* at, uint64_t value);
