#pragma once
// Reading one entry's bytes out of an open archive: stored entries are checked against their
// checksum, zlib entries are inflated; both are repaired from the repair data when they fail.
// The engine maps the outcome to its error reports; kpf uses the same reader.

#include <cstdint>
#include <span>
#include <vector>

#include "resource/pack_file.h"
#include "resource/pack_format.h"

enum class PackReadStatus {
    kOk,
    kDamaged,         // fails its check and the repair data does not mend it, or lies outside the file
    kSizeMismatch,    // inflates to a size other than the recorded uncompressed size
    kInflateFailed,   // the decompressor could not run (no memory)
    kNoMemory,        // no memory for the entry's bytes
    kBadCompression,  // a compression value other than stored or zlib
};

struct PackReadResult {
    PackReadStatus mStatus = PackReadStatus::kOk;
    bool mRepaired = false;  // the repair data mended the stored bytes
};

// Fills `out` with the entry's uncompressed bytes.
PackReadResult ReadPackEntryBytes(PackFile& file, const PackEntryData& entry, std::vector<uint8_t>& out);

// The check of stored bytes against `checksum`, with the repair data read from `repairPos`
// (right after the stored bytes): 0 intact, 1 repaired in memory, -1 damaged beyond repair.
int CheckAndRepairPackBytes(PackFile& file, uint64_t repairPos, std::span<uint8_t> data, uint32_t checksum);
