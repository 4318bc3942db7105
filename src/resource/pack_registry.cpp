/*
 * Builds the table of archives and the entry index at start-up, then answers name lookups from
 * memory. Registration runs in two passes: the headers of all archives are checked against the
 * limits first, then each directory is loaded into g_PackArchives and its records are indexed. The
 * index is three parallel vectors (hash, archive number, name position) that must stay the same
 * length and order. They are sorted by hash once at the end, which FindPackEntry needs for its
 * binary search.
 */
#include "resource/pack_registry.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "common/byte_reader.h"
#include "common/cp932.h"
#include "common/murmur_hash2.h"
#include "common/sjis.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/os/paths.h"
#include "resource/pack_directory.h"
#include "resource/pack_file.h"
#include "resource/pack_format.h"
#include "resource/pack_search.h"
#include "resource/state.h"

namespace {

constexpr std::string_view kReleaseDataEntry = "ksbin\\kscfg.kbn";

// An archive registered by its header, waiting for its directory to be read.
struct PendingArchive {
    FoundPackArchive mFound;
    uint64_t mBaseOffset = 0;
    PackHeader mHeader;
};

// Registers one archive by its header: 0 registered or silently skipped (not a pack), -1 or -2
// after a report.
int RegisterOne(std::vector<PendingArchive>& registered, const FoundPackArchive& found, uint64_t baseOffset) {
    PackFile file;
    if (!file.Open(found.mFilePath, baseOffset)) {
        ReportErrorF(901040, true, {found.mPath});
        return -2;
    }
    PackHeader header;
    switch (ReadPackHeader(file, header)) {
        case PackHeaderRead::kNotAPack: return 0;
        case PackHeaderRead::kDamaged: ReportErrorF(901040, true, {found.mPath}); return -2;
        case PackHeaderRead::kOk: break;
    }
    if (header.mVersion < kPackMinVersion) {
        ReportErrorF(104120, true, {found.mPath});
        return -1;
    }
    // Capping the count at one above the limit still makes an oversized archive fail the next
    // test, while the sum stays at or below twice the limit plus one instead of growing by a huge
    // header value.
    g_PackEntryTotal += std::min<uint32_t>(header.mEntryCount, kMaxPackEntries + 1);
    if (g_PackEntryTotal > kMaxPackEntries) {
        ReportErrorF(104140, true, {static_cast<int>(kMaxPackEntries)});
        return -1;
    }
    if (registered.size() >= kMaxPackArchives) {
        ReportErrorF(104130, true, {static_cast<int>(kMaxPackArchives)});
        return -1;
    }
    registered.push_back({found, baseOffset, header});
    return 0;
}

// The directory of a registered archive, read once and kept for the lookups.
bool ReadDirectory(const PendingArchive& pending, PackArchive& archive) {
    PackFile file;
    return file.Open(pending.mFound.mFilePath, pending.mBaseOffset) &&
           LoadPackDirectory(file, pending.mHeader, archive.mDirectory);
}

// The plain name of the indexed entry at `index`.
std::string IndexedName(size_t index) {
    const PackArchive& archive = g_PackArchives[static_cast<size_t>(g_PackEntryArchive[index])];
    ByteReader r(archive.mDirectory);
    // The stored position counts from the archive's start and mDirectory starts after the header,
    // hence the subtraction. IndexArchive has already parsed this record whole, so the name is
    // known to lie inside the directory.
    r.Seek(static_cast<size_t>(g_PackEntryNamePos[index]) - kPackHeaderSize);
    std::span<const uint8_t> stored;
    ReadStoredPackName(r, stored);
    return InvertPackName(stored);
}

// Appends the records of one archive to the index. The same name twice stops the start-up
// unless the later one comes from an update archive, which hides the earlier; `byHash` holds
// the index positions of the visible entries by hash, so only equal hashes compare names.
// -1 after a report.
int IndexArchive(int32_t number, std::unordered_map<uint32_t, std::vector<uint32_t>>& byHash, uint32_t entryCount) {
    const PackArchive& archive = g_PackArchives[static_cast<size_t>(number)];
    ByteReader r(archive.mDirectory);
    for (uint32_t i = 0; i < entryCount; ++i) {
        size_t recordAt = r.Position();
        PackRecord record;
        if (!ReadPackRecord(r, record)) {
            ReportErrorF(901040, true, {archive.mPath});
            return -1;
        }
        uint32_t index = static_cast<uint32_t>(g_PackEntryHash.size());
        g_PackEntryHash.push_back(record.mHash);
        g_PackEntryArchive.push_back(number);
        // The 4 skips the record's hash, so the position is that of the name-length byte: the
        // first record, at directory byte 0, gives 32 + 0 + 4 = 36.
        g_PackEntryNamePos.push_back(static_cast<int32_t>(kPackHeaderSize + recordAt + 4));
        if (SjisEqualNoCase(record.mName, kReleaseDataEntry)) g_ReleaseData = true;

        std::vector<uint32_t>& same = byHash[record.mHash];
        for (auto it = same.begin(); it != same.end(); ++it) {
            if (!SjisEqualNoCase(IndexedName(*it), record.mName)) continue;
            // The flag belongs to the archive being indexed now, the later of the two. A name
            // repeated within one update archive is therefore also accepted, and its last record
            // wins.
            if (!archive.mIsUpdate) {
                ReportErrorF(104150, true, {record.mName});
                return -1;
            }
            // The update archive's entry wins: the earlier one keeps its place in the index
            // under a hash that its name does not have.
            g_PackEntryHash[*it] = record.mHash == 0 ? 1 : 0;
            // Dropping the hidden entry keeps at most one visible entry per name in the list, so
            // the first match is the only one. The loop must stop here, as the erase invalidates
            // the iterator.
            same.erase(it);
            break;
        }
        // Added only after the search, otherwise the entry would be found as a duplicate of
        // itself.
        same.push_back(index);
    }
    return 0;
}

// The index sorted by hash; entries of equal hash keep their registration order.
void SortIndex() {
    // Positions are sorted instead of the hashes themselves, so that one order can be applied to
    // all three vectors. Hashes 30, 10, 20 give the order 1, 2, 0, and each vector then takes its
    // old items 1, 2 and 0.
    std::vector<uint32_t> order(g_PackEntryHash.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [](uint32_t a, uint32_t b) { return g_PackEntryHash[a] < g_PackEntryHash[b]; });
    auto permute = [&order](auto& values) {
        std::remove_reference_t<decltype(values)> sorted(values.size());
        for (size_t i = 0; i < order.size(); ++i) sorted[i] = values[order[i]];
        values.swap(sorted);
    };
    permute(g_PackEntryHash);
    permute(g_PackEntryArchive);
    permute(g_PackEntryNamePos);
}

FoundPackArchive AppendedArchive() {
    FoundPackArchive found;
    found.mFilePath = g_AppendedArchiveFile.empty() ? os::ExecutablePath() : g_AppendedArchiveFile;
    std::optional<std::string> name = Utf8ToCp932Strict(std::filesystem::path(found.mFilePath).filename().native());
    // A file name that CP932 cannot express leaves mPath empty. The archive still opens, because
    // mFilePath is what is used for that; here mPath only names the archive in error reports.
    found.mPath = SjisLowerAsciiCopy(name ? *name : std::string());
    return found;
}

}  // namespace

int RegisterPackArchives() {
    std::vector<PendingArchive> registered;
    if (g_AppendedData) {
        // Widened to 64 bits before the addition so that the sum cannot wrap at 32 bits.
        uint64_t base = uint64_t(g_AppendedBlockOffset) + g_AppendedPackOffset;
        if (RegisterOne(registered, AppendedArchive(), base) != 0) return -1;
    } else {
        UpdateArchives updates;
        auto registerArchive = [&registered](const FoundPackArchive& found) { return RegisterOne(registered, found, 0); };
        if (SearchPackArchives(kPackSearchDepth, registerArchive, updates) != 0) return -1;
        // Update archives are registered after all the others and in slot order, because
        // IndexArchive lets the later entry win: an update hides the ordinary archives and the
        // updates in the slots before it.
        for (const std::optional<FoundPackArchive>& update : updates)
            if (update && RegisterOne(registered, *update, 0) != 0) return -1;
    }

    g_PackEntryHash.reserve(g_PackEntryTotal);
    g_PackEntryArchive.reserve(g_PackEntryTotal);
    g_PackEntryNamePos.reserve(g_PackEntryTotal);
    // Shared by all archives so that duplicates are found across them. It holds positions in the
    // unsorted index and is needed only until SortIndex runs.
    std::unordered_map<uint32_t, std::vector<uint32_t>> byHash;
    byHash.reserve(g_PackEntryTotal);
    for (const PendingArchive& pending : registered) {
        // The number is the archive's place in g_PackArchives. It is what the index stores for
        // each entry and what ends up in mPack, so the table must keep its order afterwards.
        int32_t number = static_cast<int32_t>(g_PackArchives.size());
        PackArchive& archive = g_PackArchives.emplace_back();
        archive.mPath = pending.mFound.mPath;
        archive.mFilePath = pending.mFound.mFilePath;
        archive.mBaseOffset = pending.mBaseOffset;
        archive.mIsUpdate = pending.mFound.mUpdateNumber > 0;
        if (!ReadDirectory(pending, archive)) {
            ReportErrorF(901040, true, {archive.mPath});
            return -1;
        }
        if (IndexArchive(number, byHash, pending.mHeader.mEntryCount) != 0) return -1;
    }
    // Must wait until the last archive is indexed, since sorting changes the positions that byHash
    // and IndexedName rely on.
    SortIndex();
    return 0;
}

int FindPackEntry(FileRef& ref, std::string_view name) {
    uint32_t hash = MurmurHash2(name);
    auto first = std::lower_bound(g_PackEntryHash.begin(), g_PackEntryHash.end(), hash);
    // Different names can share a hash, and hidden entries carry a false one, so every entry of
    // the equal run is tried until a name matches.
    for (size_t i = static_cast<size_t>(first - g_PackEntryHash.begin()); i < g_PackEntryHash.size() && g_PackEntryHash[i] == hash; ++i) {
        const PackArchive& archive = g_PackArchives[static_cast<size_t>(g_PackEntryArchive[i])];
        ByteReader r(archive.mDirectory);
        r.Seek(static_cast<size_t>(g_PackEntryNamePos[i]) - kPackHeaderSize);
        std::span<const uint8_t> stored;
        if (!ReadStoredPackName(r, stored) || !SjisEqualNoCase(InvertPackName(stored), name)) continue;
        ref.mKind = kFileKindPack;
        // After the name the reader stands on the type byte, and reading it moves on to the
        // compression byte, where ReadPackEntry starts. This read must therefore come before
        // mEntryDataPos is taken: for a first record with a 5-byte name the type is directory byte
        // 10 and the result is 32 + 11 = 43.
        ref.mType = r.U8();
        ref.mEntry = static_cast<int32_t>(i);
        ref.mPack = g_PackEntryArchive[i];
        ref.mEntryDataPos = static_cast<int64_t>(kPackHeaderSize + r.Position());
        return 2;
    }
    return 0;
}
