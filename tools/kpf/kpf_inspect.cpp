/*
 * Lists an archive's records or verifies its entries. Verification looks at each entry twice: the
 * stored bytes directly against their checksum and repair data, then a full read through the
 * engine's own reader. Comparing both results separates an entry that reads only thanks to its
 * repair data from one whose checksum fails although its data still inflate.
 */
#include <cstdio>
#include <string>

#include "archive_reader.h"
#include "common/murmur_hash2.h"
#include "entry_names.h"
#include "kpf_commands.h"
#include "resource/pack_entry_bytes.h"

namespace {

const char* CompressionName(uint8_t compression) {
    // The value comes from the archive and may be any byte, so an unlisted one is shown as unknown
    // and the listing goes on.
    switch (compression) {
        case kPackStored: return "stored";
        case kPackZlib: return "zlib";
        default: return "unknown";
    }
}

// The stored bytes' state: 0 intact, 1 mended by the repair data, -1 damaged beyond repair.
int StoredBytesState(OpenedArchive& archive, const PackEntryData& entry) {
    // An entry kept as it is takes its uncompressed size as the length on disk; any other uses its
    // stored size.
    uint64_t size = entry.mCompression == kPackStored ? entry.mUncompressedSize : entry.mStoredSize;
    // The range is tested before the buffer is allocated, so a damaged size does not turn into a
    // huge allocation.
    if (!archive.mFile.Contains(entry.mDataPos, size)) return -1;
    std::vector<uint8_t> bytes(size);
    if (!archive.mFile.ReadAt(entry.mDataPos, bytes)) return -1;
    // Repair data begins right behind the stored bytes, hence the position `mDataPos + size`. The
    // buffer is local, so mended bytes are dropped on return and only the state is kept.
    return CheckAndRepairPackBytes(archive.mFile, entry.mDataPos + size, bytes, entry.mChecksum);
}

}  // namespace

int ListCommand(const Arguments& args) {
    if (args.size() != 1) return Fail("usage: kpf list ARCHIVE.kpf", 2);
    OpenedArchive archive;
    std::string error;
    if (!OpenArchive(args[0], archive, error)) return Fail(error);
    std::printf("version %u, %u entries\n", archive.mHeader.mVersion, archive.mHeader.mEntryCount);
    std::printf("%10s %10s %-6s %4s  %s\n", "size", "stored", "kind", "type", "name");
    for (const PackRecord& r : archive.mRecords)
        std::printf("%10u %10u %-6s %4u  %s\n", r.mData.mUncompressedSize, r.mData.mStoredSize,
                    CompressionName(r.mData.mCompression), r.mType, ShownName(r.mName).c_str());
    return 0;
}

// Checks every entry: its name hash, the checksum of its stored bytes (and whether the repair
// data mends a failure) and that it reads back whole, as the engine would read it.
int VerifyCommand(const Arguments& args) {
    if (args.size() != 1) return Fail("usage: kpf verify ARCHIVE.kpf", 2);
    OpenedArchive archive;
    std::string error;
    if (!OpenArchive(args[0], archive, error)) return Fail(error);
    int problems = 0;
    // An old version counts as a problem but does not stop the run; the entries are still checked.
    if (archive.mHeader.mVersion < kPackMinVersion) {
        std::printf("version %u is below %u: the engine refuses this archive\n", archive.mHeader.mVersion, kPackMinVersion);
        ++problems;
    }
    for (const PackRecord& r : archive.mRecords) {
        std::string name = ShownName(r.mName);
        // The hash covers the stored Shift-JIS name, not the converted `name`, which serves only
        // for printing.
        if (r.mHash != MurmurHash2(r.mName)) {
            std::printf("bad hash    %s (the engine cannot find it)\n", name.c_str());
            ++problems;
        }
        int state = StoredBytesState(archive, r.mData);
        std::vector<uint8_t> bytes;
        PackReadResult read = ReadPackEntryBytes(archive.mFile, r.mData, bytes);
        // The full read is judged first, and the stored-bytes state only grades entries that did
        // read. State 1 still counts as a problem, so an archive the engine can read through its
        // repair data makes the command exit with 1.
        if (read.mStatus != PackReadStatus::kOk) {
            std::printf("damaged     %s (%s)\n", name.c_str(), DescribeReadFailure(read.mStatus));
            ++problems;
        } else if (state == 1) {
            std::printf("repairable  %s (the repair data mends it)\n", name.c_str());
            ++problems;
        } else if (state < 0) {
            std::printf("bad sum     %s (the stored bytes fail their checksum but inflate)\n", name.c_str());
            ++problems;
        } else {
            std::printf("ok          %s\n", name.c_str());
        }
    }
    std::printf("%zu entries, %d with problems\n", archive.mRecords.size(), problems);
    return problems == 0 ? 0 : 1;
}
