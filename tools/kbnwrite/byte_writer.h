#pragma once
// A growing little-endian byte buffer: what every compiled data writer fills.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kbnwrite {

class ByteWriter {
public:
    void U8(uint8_t v) { mBytes.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void U64(uint64_t v);
    void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
    void F64(double v);
    void Bytes(std::span<const uint8_t> bytes) { mBytes.insert(mBytes.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text) { mBytes.insert(mBytes.end(), text.begin(), text.end()); }
    // The text followed by its terminating zero byte.
    void CString(std::string_view text);
    void Zeros(size_t count) { mBytes.insert(mBytes.end(), count, 0); }

    // Overwrites four bytes already written.
    void PatchU32(size_t at, uint32_t v);

    size_t Size() const { return mBytes.size(); }
    const std::vector<uint8_t>& Data() const { return mBytes; }
    std::vector<uint8_t> Take() { return std::move(mBytes); }

private:
    std::vector<uint8_t> mBytes;
};

}  // namespace kbnwrite
