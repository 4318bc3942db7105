/*
 * Maps a script's save name to a path, checks and searches the bytes of a save file, and builds
 * the bytes of its successor. The calls build on each other: SaveFilePath gives the path,
 * ReadSaveFile the bytes, CheckSaveHeader admits them, and only then may FindSaveEntry or
 * ComposeSaveFile use them. ComposeSaveFile works purely in memory, so a refused merge leaves the
 * file on disk as it was; WriteSaveFile is the one step that replaces it.
 */
#include "commands/save_file.h"

#include <cstring>

#include "commands/save_file_format.h"
#include "common/byte_reader.h"
#include "common/cp932.h"
#include "common/sjis.h"
#include "config/state.h"
#include "platform/os/file.h"
#include "platform/os/folder_listing.h"
#include "platform/os/paths.h"
#include "platform/os/replacing_file.h"

namespace {

// A save's temporary file that has not changed for this long belongs to a save that was
// killed; a save still being written (by another game sharing the folder) changes it sooner.
constexpr int64_t kStaleTemporaryAgeNs = int64_t{60} * 1000 * 1000 * 1000;

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    StoreLe32(b, v);
    out.insert(out.end(), b, b + 4);
}

// The offset is noted before anything is appended, so it points at the DNO. In a new file the
// first entry lies at 4112; with a pending entry of 112 bytes it takes 4 + 112, and the next one
// starts at 4228.
void AppendEntry(std::vector<uint8_t>& out, std::array<uint32_t, save::kIndexEntries>& index, uint32_t dno,
                 const std::vector<uint8_t>& pending) {
    index[dno - 1] = static_cast<uint32_t>(out.size());
    PutLe32(out, dno);
    out.insert(out.end(), pending.begin(), pending.end());
}

void StoreIndex(std::vector<uint8_t>& out, uint32_t count, const std::array<uint32_t, save::kIndexEntries>& index) {
    StoreLe32(out.data() + save::kCountOffset, count);
    StoreLe32(out.data() + save::kIndexSizeOffset, static_cast<uint32_t>(save::kIndexEntries));
    for (size_t d = 0; d < save::kIndexEntries; ++d) StoreLe32(out.data() + save::kIndexOffset + 4 * d, index[d]);
}

std::vector<uint8_t> NewHeader() {
    std::vector<uint8_t> out(save::kEntriesOffset, 0);
    std::memcpy(out.data(), save::kMagic, 4);
    StoreLe32(out.data() + 4, static_cast<uint32_t>(save::kVersion));
    return out;
}

bool EndsWithExtension(std::string_view name) {
    size_t n = std::strlen(save::kExtension);
    return name.size() >= n && SjisEqualNoCase(name.substr(name.size() - n), save::kExtension);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The name of the file in `folder` that is `name` without regard to ASCII case (the exact
// name first), so a save is found and replaced as on a system whose names ignore case.
std::string ExistingName(const std::string& folder, const std::string& name) {
    if (os::IsRegularFile(folder + name)) return name;
    std::vector<os::FolderEntry> entries;
    os::ListFolder(folder.empty() ? "." : folder, entries);
    for (const os::FolderEntry& entry : entries)
        if (entry.mKind == os::EntryKind::kFile && SjisEqualNoCase(entry.mName, name)) return entry.mName;
    return name;
}

}  // namespace

std::string NativePathOf(std::string_view enginePath) {
    std::string name(enginePath);
    // The walk goes by characters because the second byte of a double-byte character can equal a
    // backslash, as in 表 (95 5C), and must not be changed.
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i))
        if (name[i] == '\\') name[i] = '/';
    return Cp932ToUtf8(name);
}

int32_t SaveFilePath(std::string_view name, std::string& enginePath, std::string& nativePath) {
    std::string n(name);
    for (size_t i = 0; i < n.size(); i += SjisCharLength(n, i))
        if (n[i] == '/') n[i] = '\\';
    // The limit applies to the name as given: 32 bytes pass and become 35 with the extension. It
    // is tested first, so a 33-byte name with a backslash in it reports 102160.
    if (n.size() > save::kLongestName) return 102160;
    for (size_t i = 0; i < n.size(); i += SjisCharLength(n, i))
        if (n[i] == '\\') return 102150;
    if (!EndsWithExtension(n)) n += save::kExtension;
    // The native name may not leave the folder either, whatever its bytes turn into.
    std::string native = Cp932ToUtf8(n);
    if (native.find('/') != std::string::npos || native == "." || native == "..") return 102150;
    // The engine path keeps the script's spelling while the native path takes that of the file
    // found: for "Data" with data.SD on disk they end in Data.sd and data.SD.
    enginePath = g_SaveFolder + n;
    std::string folder = NativePathOf(g_SaveFolder);
    nativePath = folder + ExistingName(folder, native);
    return 0;
}

int32_t CheckSaveHeader(std::span<const uint8_t> file) {
    // The size comes first, so that the magic, the version and the whole index can be read at
    // fixed offsets afterwards; a shorter file counts as one without the magic.
    if (file.size() < save::kEntriesOffset || std::memcmp(file.data(), save::kMagic, 4) != 0) return 108030;
    uint32_t version = 0;
    ReadLe32At(file, 4, version);
    return static_cast<int32_t>(version) == save::kVersion ? 0 : 108040;
}

int32_t FindSaveEntry(std::span<const uint8_t> file, uint32_t dno, SaveEntryView& out) {
    uint32_t offset = 0;
    // The test for 0 comes before 1 is subtracted, since the unsigned value would wrap. DNO 3 has
    // its offset at 16 + 4 * 2 = 24.
    if (dno < 1 || dno > save::kIndexEntries || !ReadLe32At(file, save::kIndexOffset + 4 * (dno - 1), offset))
        return 102110;
    if (offset == 0) return 102110;
    if (offset < save::kEntriesOffset) return 900000;
    ByteReader r(file);
    r.Seek(offset + 4);
    out.mKind = r.U8();
    r.Skip(1);
    out.mVariable = r.U16();
    int32_t stored = r.I32();
    out.mUnpacked = r.U32();
    if (!r.Ok() || stored < 0) return 900000;
    out.mData = r.Take(static_cast<size_t>(stored));
    return r.Ok() ? 0 : 900000;
}

ComposedSave ComposeSaveFile(std::span<const uint8_t> old, const std::array<std::vector<uint8_t>, 1024>& pending) {
    ComposedSave result;
    std::array<uint32_t, save::kIndexEntries> index{};
    uint32_t count = 0;
    bool replacing = false;
    if (!old.empty()) {
        ByteReader header(old);
        header.Seek(save::kCountOffset);
        count = header.U32();
        header.Seek(save::kIndexOffset);
        for (uint32_t& offset : index) offset = header.U32();
        // One DNO both pending and present forces a rebuild; appending it would leave its old
        // bytes in the file and count it twice.
        for (size_t d = 0; d < save::kIndexEntries; ++d)
            if (!pending[d].empty() && index[d] != 0) replacing = true;
    }

    std::vector<bool> written(save::kIndexEntries, false);
    if (replacing) {
        // The old entries in file order, each replaced by the pending entry of its DNO.
        result.mBytes = NewHeader();
        index.fill(0);
        ByteReader r(old);
        r.Seek(save::kEntriesOffset);
        while (!r.AtEnd()) {
            size_t at = r.Position();
            int32_t dno = r.I32();
            // Four bytes after the DNO comes the stored size; with 100 there the entry spans 16 +
            // 100 = 116 bytes, and the next one starts right behind it.
            r.Skip(save::kEntryStoredSizeOffset - 4);
            int32_t stored = r.I32();
            r.Skip(4);
            if (!r.Ok() || stored < 0 || !r.Skip(static_cast<size_t>(stored))) {
                result.mError = 900000;
                return result;
            }
            if (dno < 1 || dno > static_cast<int32_t>(save::kIndexEntries)) {
                result.mBadDno = dno;
                return result;
            }
            size_t d = static_cast<size_t>(dno - 1);
            if (!pending[d].empty()) {
                AppendEntry(result.mBytes, index, static_cast<uint32_t>(dno), pending[d]);
                written[d] = true;
            } else {
                index[d] = static_cast<uint32_t>(result.mBytes.size());
                result.mBytes.insert(result.mBytes.end(), old.begin() + static_cast<std::ptrdiff_t>(at),
                                     old.begin() + static_cast<std::ptrdiff_t>(r.Position()));
            }
        }
    } else {
        result.mBytes = old.empty() ? NewHeader() : std::vector<uint8_t>(old.begin(), old.end());
    }
    // What is still unwritten here is new to the file and raises the count: with DNO 1 and 2 in
    // the file and 2 and 5 pending, 1 is copied, 2 replaced, 5 appended, and the count goes from 2
    // to 3.
    for (size_t d = 0; d < save::kIndexEntries; ++d) {
        if (pending[d].empty() || written[d]) continue;
        AppendEntry(result.mBytes, index, static_cast<uint32_t>(d + 1), pending[d]);
        ++count;
    }
    StoreIndex(result.mBytes, count, index);
    return result;
}

int WriteSaveFile(const std::string& nativePath, std::span<const uint8_t> bytes) {
    std::string folder = FolderOf(nativePath);
    // The temporary file is made in this folder, so the folder comes first.
    if (int error = os::MakeDirectories(folder); error != 0) return error;
    os::RemoveStaleTemporaries(folder, kStaleTemporaryAgeNs);
    return os::ReplaceFile(nativePath, bytes, 0644);
}

int ReadSaveFile(const std::string& nativePath, std::vector<uint8_t>& out) {
    return os::ReadWholeFile(nativePath, save::kLargestFile, out);
}
