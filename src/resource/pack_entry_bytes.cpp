/*
 * Turns the position, sizes and checksum of a directory record into the entry's plain bytes.
 * ReadPackEntryBytes picks the reader by compression; both readers check the range and get their
 * memory before reading. A stored entry always goes through CheckAndRepairPackBytes, a zlib entry
 * only after the inflater reports a data error. Failures come back as a status, and `out` may then
 * hold partial or damaged bytes.
 */
#include "resource/pack_entry_bytes.h"

#include <new>
#include <stdexcept>

#include "common/byte_reader.h"
#include "common/murmur_hash2.h"
#include "resource/inflate_stream.h"
#include "resource/pack_repair.h"

namespace {

// DEFLATE cannot produce more than 1032 bytes from one input byte (a 258-byte match coded in
// two bits), so a recorded size beyond this bound is not the size of the stream.
constexpr uint64_t kMaxInflateRatio = 1032;

// Sizes come from the archive, so a request too large for the vector or for memory becomes a false
// return instead of an exception.
bool Allocate(std::vector<uint8_t>& bytes, size_t size) {
    try {
        bytes.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

PackReadResult ReadStored(PackFile& file, const PackEntryData& entry, std::vector<uint8_t>& out) {
    uint64_t size = entry.mUncompressedSize;
    if (!file.Contains(entry.mDataPos, size)) return {PackReadStatus::kDamaged};
    if (!Allocate(out, size)) return {PackReadStatus::kNoMemory};
    if (!file.ReadAt(entry.mDataPos, out)) return {PackReadStatus::kDamaged};
    // The repair data starts right after the stored bytes, and the repair changes `out` in place.
    int check = CheckAndRepairPackBytes(file, entry.mDataPos + size, out, entry.mChecksum);
    if (check < 0) return {PackReadStatus::kDamaged};
    return {PackReadStatus::kOk, check == 1};
}

PackReadResult ReadZlib(PackFile& file, const PackEntryData& entry, std::vector<uint8_t>& out) {
    uint64_t storedSize = entry.mStoredSize;
    if (!file.Contains(entry.mDataPos, storedSize)) return {PackReadStatus::kDamaged};
    // Refuses an impossible size before memory is taken for it: 10 stored bytes can give at most
    // 10 * 1032 = 10320, so a recorded 10321 ends here.
    if (entry.mUncompressedSize > storedSize * kMaxInflateRatio) return {PackReadStatus::kSizeMismatch};
    std::vector<uint8_t> stored;
    if (!Allocate(out, entry.mUncompressedSize) || !Allocate(stored, storedSize)) return {PackReadStatus::kNoMemory};
    if (!file.ReadAt(entry.mDataPos, stored)) return {PackReadStatus::kDamaged};

    PackReadResult result;
    // At most two passes. A data error in the first leads to the check and repair of `stored`,
    // then to one more inflation; `repairTried` makes a second data error final, also when the
    // checksum had matched and nothing was mended.
    for (bool repairTried = false;;) {
        size_t produced = 0;
        switch (InflateZlibStream(stored, out, produced)) {
            case InflateStatus::kOk:
                // The stream ended properly but filled less than the recorded size.
                if (produced != out.size()) result.mStatus = PackReadStatus::kSizeMismatch;
                return result;
            case InflateStatus::kBufferError: return {PackReadStatus::kSizeMismatch};
            case InflateStatus::kOtherError: return {PackReadStatus::kInflateFailed};
            case InflateStatus::kDataError: break;
        }
        if (repairTried) return {PackReadStatus::kDamaged};
        repairTried = true;
        int check = CheckAndRepairPackBytes(file, entry.mDataPos + storedSize, stored, entry.mChecksum);
        if (check < 0) return {PackReadStatus::kDamaged};
        result.mRepaired = check == 1;
    }
}

}  // namespace

PackReadResult ReadPackEntryBytes(PackFile& file, const PackEntryData& entry, std::vector<uint8_t>& out) {
    switch (entry.mCompression) {
        case kPackStored: return ReadStored(file, entry, out);
        case kPackZlib: return ReadZlib(file, entry, out);
        default: return {PackReadStatus::kBadCompression};
    }
}

int CheckAndRepairPackBytes(PackFile& file, uint64_t repairPos, std::span<uint8_t> data, uint32_t checksum) {
    // An intact entry returns here without touching the repair data, which is optional in an
    // archive.
    if (MurmurHash2(data.data(), data.size()) == checksum) return 0;
    uint8_t header[kPackRepairHeaderSize];
    if (!file.ReadAt(repairPos, header)) return -1;
    uint32_t parityLength = 0;
    uint32_t blockCount = 0;
    ReadLe32At(header, 0, parityLength);
    ReadLe32At(header, 4, blockCount);
    // The parity covers exactly one 1024-byte block and there is one CRC per block of the data;
    // any other shape cannot describe these bytes.
    if (parityLength != kPackRepairBlockSize || blockCount != PackRepairBlockCount(data.size())) return -1;
    // Two bytes of CRC per block, then the parity: 3 blocks give 2 * 3 + 1024 = 1030 bytes.
    uint64_t tailSize = 2 * uint64_t(blockCount) + parityLength;
    if (!file.Contains(repairPos + kPackRepairHeaderSize, tailSize)) return -1;
    std::vector<uint8_t> tail;
    if (!Allocate(tail, tailSize) || !file.ReadAt(repairPos + kPackRepairHeaderSize, tail)) return -1;
    return RepairPackData(data, tail, checksum);
}
