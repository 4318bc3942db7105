/*
 * Turns the position FindPackEntry left in a FileRef into the entry's bytes: the entry's fields
 * are parsed from the directory kept in memory, then the archive file is opened and
 * ReadPackEntryBytes does the reading. Its outcome becomes one error report and a return code;
 * after a failure mData is empty and mSize is 0.
 */
#include "resource/pack_entry_reader.h"

#include <limits>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "resource/pack_entry_bytes.h"
#include "resource/pack_file.h"
#include "resource/pack_format.h"
#include "resource/state.h"

int ReadPackEntry(FileRef& ref, std::string_view name) {
    ref.mData.clear();
    ref.mSize = 0;
    const PackArchive& archive = g_PackArchives.at(static_cast<size_t>(ref.mPack));
    ByteReader r(archive.mDirectory);
    PackEntryData entry;
    PackFile file;
    // Positions count from the archive's start, but mDirectory begins after the 32-byte header, so
    // position 43 is byte 11. The lower bound is tested first because the subtraction would wrap
    // below 32.
    if (ref.mEntryDataPos < static_cast<int64_t>(kPackHeaderSize) ||
        !r.Seek(static_cast<size_t>(ref.mEntryDataPos) - kPackHeaderSize) || !ReadPackEntryData(r, entry) ||
        !file.Open(archive.mFilePath, archive.mBaseOffset)) {
        ReportErrorF(901040, true, {archive.mPath});
        return -3;
    }
    // mSize is a signed 32-bit count, so a larger entry is refused before its bytes are read.
    if (entry.mUncompressedSize > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        ReportErrorF(104030, true, {name});
        return -3;
    }
    PackReadResult result = ReadPackEntryBytes(file, entry, ref.mData);
    switch (result.mStatus) {
        case PackReadStatus::kOk: ref.mSize = static_cast<int32_t>(ref.mData.size()); return 0;
        case PackReadStatus::kDamaged: ReportErrorF(104100, true, {archive.mPath, name}); break;
        case PackReadStatus::kSizeMismatch: ReportErrorF(900040, true, {name}); break;
        case PackReadStatus::kInflateFailed: ReportErrorF(106010, true, {name}); break;
        case PackReadStatus::kNoMemory: ReportErrorF(104030, true, {name}); break;
        case PackReadStatus::kBadCompression: ReportErrorF(901040, true, {archive.mPath}); break;
    }
    ref.mData.clear();
    bool openOrMemory = result.mStatus == PackReadStatus::kNoMemory || result.mStatus == PackReadStatus::kBadCompression;
    return openOrMemory ? -3 : -2;
}
