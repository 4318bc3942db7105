#pragma once
// The byte layout of pack archives (".kpf"), shared by the engine's reader and the kpf tool.
//
//   header (32 bytes): "KPF\0", version, entry count, directory size, 16 unused bytes
//   directory: the entry records back to back
//   entry data: each entry's stored bytes, optionally followed by its repair block
//
// An entry record: hash (MurmurHash2 of the plain name), name-length code, the name with every
// byte inverted, type code, compression, uncompressed size, stored size, data position
// (64-bit), checksum (MurmurHash2 of the stored bytes). All integers are little-endian.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_reader.h"

inline constexpr uint8_t kPackMagic[4] = {'K', 'P', 'F', 0};
inline constexpr uint32_t kPackMinVersion = 234;
inline constexpr size_t kPackHeaderSize = 32;
// The header bytes that are read: magic, version, entry count, directory size.
inline constexpr size_t kPackHeaderFieldsSize = 16;
// A record without its name.
inline constexpr size_t kPackRecordFixedSize = 27;

inline constexpr uint8_t kPackStored = 0;
inline constexpr uint8_t kPackZlib = 1;

struct PackHeader {
    uint32_t mVersion = 0;
    uint32_t mEntryCount = 0;
    uint32_t mDirectorySize = 0;
};

// True when the bytes start with the pack magic.
bool HasPackMagic(std::span<const uint8_t> bytes);
// Reads the header fields (the first 16 bytes); false when the bytes are shorter or lack the
// magic.
bool ParsePackHeader(std::span<const uint8_t> bytes, PackHeader& out);
// The 32 header bytes (the 16 unused ones zero).
std::vector<uint8_t> EncodePackHeader(const PackHeader& header);

// The fields after the name, from the compression byte on.
struct PackEntryData {
    uint8_t mCompression = kPackStored;
    uint32_t mUncompressedSize = 0;
    uint32_t mStoredSize = 0;
    uint64_t mDataPos = 0;
    uint32_t mChecksum = 0;
};

struct PackRecord {
    uint32_t mHash = 0;
    std::string mName;  // plain, as the engine asks for it
    uint8_t mType = 0;
    PackEntryData mData;
};

// The decoded name length of a record's length code.
size_t PackNameLength(uint8_t code);

// Reads one record at the reader's position. A record that runs past the reader's span fails
// the reader and returns false; nothing outside the span is read.
bool ReadPackRecord(ByteReader& reader, PackRecord& out);
// Reads the fields from the compression byte on.
bool ReadPackEntryData(ByteReader& reader, PackEntryData& out);
// The name of the record whose name-length byte is at the reader's position, still inverted as
// stored; false when it runs past the span.
bool ReadStoredPackName(ByteReader& reader, std::span<const uint8_t>& stored);

// Appends a record; the name must be at most 255 bytes.
void AppendPackRecord(std::vector<uint8_t>& out, const PackRecord& record);

// Names are stored with every byte inverted.
std::string InvertPackName(std::span<const uint8_t> bytes);
