/*
 * Converts headers and entry records between their stored bytes and the structs. The readers pull
 * fields from a ByteReader strictly in stored order, each call leaving the position where the next
 * one starts, and a failed reader shows in the returned Ok(). The writers must keep the same
 * offsets and order.
 */
#include "resource/pack_format.h"

#include <cstring>

#include "common/format_keys.h"

bool HasPackMagic(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof kPackMagic && std::memcmp(bytes.data(), kPackMagic, sizeof kPackMagic) == 0;
}

bool ParsePackHeader(std::span<const uint8_t> bytes, PackHeader& out) {
    if (!HasPackMagic(bytes) || bytes.size() < kPackHeaderFieldsSize) return false;
    ByteReader r(bytes);
    // Steps over the magic, already compared above.
    r.Skip(4);
    out.mVersion = r.U32();
    out.mEntryCount = r.U32();
    out.mDirectorySize = r.U32();
    return r.Ok();
}

std::vector<uint8_t> EncodePackHeader(const PackHeader& header) {
    std::vector<uint8_t> out(kPackHeaderSize, 0);
    std::memcpy(out.data(), kPackMagic, sizeof kPackMagic);
    StoreLe32(&out[4], header.mVersion);
    StoreLe32(&out[8], header.mEntryCount);
    StoreLe32(&out[12], header.mDirectorySize);
    return out;
}

// The table is indexed from its far end: code 255 selects element 0, code 0 element 255.
size_t PackNameLength(uint8_t code) { return kPackNameLengthTable[255 - code]; }

// On success the reader stands on the type byte. `stored` is a view of the reader's bytes, so it
// must not outlive them.
bool ReadStoredPackName(ByteReader& reader, std::span<const uint8_t>& stored) {
    size_t length = PackNameLength(reader.U8());
    stored = reader.Take(length);
    return reader.Ok();
}

bool ReadPackEntryData(ByteReader& reader, PackEntryData& out) {
    out.mCompression = reader.U8();
    out.mUncompressedSize = reader.U32();
    out.mStoredSize = reader.U32();
    out.mDataPos = reader.U64();
    out.mChecksum = reader.U32();
    return reader.Ok();
}

bool ReadPackRecord(ByteReader& reader, PackRecord& out) {
    out.mHash = reader.U32();
    std::span<const uint8_t> stored;
    if (!ReadStoredPackName(reader, stored)) return false;
    out.mName = InvertPackName(stored);
    out.mType = reader.U8();
    return ReadPackEntryData(reader, out.mData);
}

void AppendPackRecord(std::vector<uint8_t>& out, const PackRecord& record) {
    size_t at = out.size();
    // The fixed 27 bytes are hash 4, length code 1, type 1, compression 1, sizes 4 + 4, position 8
    // and checksum 4; a 10-byte name makes the record 37 bytes.
    out.resize(at + kPackRecordFixedSize + record.mName.size());
    uint8_t* p = &out[at];
    StoreLe32(p, record.mHash);
    // The length must fit one byte; a longer name would be cut by the cast while the loop below
    // still writes all of it.
    p[4] = PackNameLengthCode(static_cast<uint8_t>(record.mName.size()));
    p += 5;
    // The inner cast keeps the value a single byte: 'A' (0x41) is stored as 0xBE.
    for (char c : record.mName) *p++ = static_cast<uint8_t>(~static_cast<uint8_t>(c));
    *p++ = record.mType;
    *p++ = record.mData.mCompression;
    StoreLe32(p, record.mData.mUncompressedSize);
    StoreLe32(p + 4, record.mData.mStoredSize);
    StoreLe64(p + 8, record.mData.mDataPos);
    StoreLe32(p + 16, record.mData.mChecksum);
}

std::string InvertPackName(std::span<const uint8_t> bytes) {
    std::string name(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) name[i] = static_cast<char>(~bytes[i]);
    return name;
}
