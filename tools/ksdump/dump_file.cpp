// Which dumper a file needs, and files from disk or inside a pack archive.

#include <cstdint>
#include <cstring>

#include "common/sjis.h"
#include "dumps.h"
#include "kbnwrite/file_tags.h"
#include "platform/os/file.h"
#include "resource/pack_directory.h"
#include "resource/pack_entry_bytes.h"
#include "resource/pack_file.h"
#include "resource/pack_format.h"

namespace ksdump {
using namespace kbnwrite;

namespace {

// The size is compared first so that memcmp cannot read past a short file, which simply does not
// match.
bool HasTag(Bytes file, const FileTag& tag) { return file.size() >= tag.size() && std::memcmp(file.data(), tag.data(), tag.size()) == 0; }

// The last component of a name written with "/" or "\".
std::string BaseName(std::string_view name) {
    // Without a separator the whole name is kept. Lower-casing lets the comparisons below ignore
    // case: "ksbin\KSC.KBN" becomes "ksc.kbn".
    size_t slash = name.find_last_of("/\\");
    std::string base(slash == std::string_view::npos ? name : name.substr(slash + 1));
    SjisLowerAscii(base);
    return base;
}

bool IsScriptName(const std::string& base) {
    // Twelve characters are "kst", five digits and ".kbn", as in "kst00012.kbn". The size test
    // comes first and keeps the indexes 3 to 7 of the loop inside the name.
    if (base.size() != 12 || base.compare(0, 3, "kst") != 0 || base.compare(8, 4, ".kbn") != 0) return false;
    for (size_t i = 3; i < 8; ++i)
        if (base[i] < '0' || base[i] > '9') return false;
    return true;
}

bool DumpPack(const std::string& path, const std::string& entry, std::string& out) {
    PackFile file;
    std::vector<uint8_t> head(kPackHeaderSize);
    PackHeader header;
    std::vector<uint8_t> directory;
    std::vector<PackRecord> records;
    // The order of this chain matters: each step uses what an earlier one filled in, from head to
    // header to directory to records, and the first failure ends it.
    if (!file.Open(path, 0) || !file.ReadAt(0, head) || !ParsePackHeader(head, header) ||
        !LoadPackDirectory(file, header, directory) || !ParsePackDirectory(directory, header, records)) {
        out += "damaged: " + path + " is not a readable pack archive\n";
        return false;
    }
    if (entry.empty()) {
        out += "pack archive: version " + std::to_string(header.mVersion) + ", " + std::to_string(records.size()) + " entries\n";
        for (const PackRecord& r : records)
            out += "  " + r.mName + "  type " + std::to_string(r.mType) + (r.mData.mCompression == kPackZlib ? " zlib " : " stored ") +
                   std::to_string(r.mData.mStoredSize) + " -> " + std::to_string(r.mData.mUncompressedSize) + " bytes\n";
        return true;
    }
    // The comparison with mName below is exact, so the request is first brought to lower case with
    // backslashes: "ksbin/KST.kbn" is looked up as "ksbin\kst.kbn".
    std::string wanted = entry;
    SjisLowerAscii(wanted);
    for (char& c : wanted)
        if (c == '/') c = '\\';
    for (const PackRecord& r : records) {
        if (r.mName != wanted) continue;
        std::vector<uint8_t> bytes;
        if (ReadPackEntryBytes(file, r.mData, bytes).mStatus != PackReadStatus::kOk) {
            out += "damaged: the entry " + r.mName + " cannot be read\n";
            return false;
        }
        // The first record with the name decides the result. An entry that is itself a pack
        // archive ends up as an unknown kind, since DumpBytes does not open archives.
        return DumpBytes(DetectDumpKind(r.mName, bytes), bytes, out);
    }
    out += "the archive has no entry " + wanted + "\n";
    return false;
}

}  // namespace

// The first match wins, and a known name is enough whatever the contents are. A damaged "ksl.kbn"
// without its tag therefore still reaches the label dumper, which can say where it breaks off.
DumpKind DetectDumpKind(std::string_view name, Bytes file) {
    std::string base = BaseName(name);
    if (base == "ksc.kbn" || HasTag(file, kCommandTableTag)) return DumpKind::CommandTable;
    // Just the first four bytes of the tag are compared, so what follows them in the file has no
    // effect on the match.
    if (base == "kst.kbn" || (file.size() >= 4 && std::memcmp(file.data(), kScriptSetTag.data(), 4) == 0)) return DumpKind::ScriptSet;
    if (base == "kst_list.kbn" || HasTag(file, kScriptListTag)) return DumpKind::ScriptList;
    if (IsScriptName(base) || HasTag(file, kScriptTag)) return DumpKind::Script;
    if (base == "ksv.kbn" || HasTag(file, kVariableFileTag)) return DumpKind::Variables;
    if (base == "ksl.kbn" || HasTag(file, kLabelFileTag)) return DumpKind::Labels;
    if (base == "kse.kbn" || HasTag(file, kErrorTableTag)) return DumpKind::ErrorTable;
    if (base == "kscfg.kbn" || HasTag(file, kConfigTag)) return DumpKind::Config;
    // Archives and save files are recognised by their contents alone, after the compiled names and
    // tags have been tried.
    if (HasPackMagic(file)) return DumpKind::Pack;
    if (file.size() >= 4 && std::memcmp(file.data(), "KSSD", 4) == 0) return DumpKind::Save;
    return DumpKind::Unknown;
}

bool DumpBytes(DumpKind kind, Bytes file, std::string& out) {
    switch (kind) {
        case DumpKind::CommandTable: return DumpCommandTable(file, out);
        case DumpKind::Script: return DumpScript(file, out);
        case DumpKind::ScriptSet: return DumpScriptSet(file, out);
        case DumpKind::ScriptList: return DumpScriptList(file, out);
        case DumpKind::Variables: return DumpVariables(file, out);
        case DumpKind::Labels: return DumpLabels(file, out);
        case DumpKind::ErrorTable: return DumpErrorTable(file, out);
        case DumpKind::Config: return DumpConfig(file, out);
        case DumpKind::Save: return DumpSaveFile(file, out);
        // An archive is read through its path by DumpPack, and here there are only bytes, so it is
        // answered like an unknown kind.
        case DumpKind::Pack:
        case DumpKind::Unknown: break;
    }
    out += "unknown kind of file\n";
    return false;
}

bool DumpPath(const std::string& path, const std::string& entry, std::string& out) {
    std::vector<uint8_t> bytes;
    if (os::ReadWholeFile(path, SIZE_MAX, bytes) != 0) {
        out += "cannot read " + path + "\n";
        return false;
    }
    DumpKind kind = DetectDumpKind(path, bytes);
    if (kind == DumpKind::Pack) return DumpPack(path, entry, out);
    // Naming an entry in a file that has none is an error, so that the caller does not take a dump
    // of the whole file for the entry.
    if (!entry.empty()) {
        out += path + " is not a pack archive\n";
        return false;
    }
    return DumpBytes(kind, bytes, out);
}

}  // namespace ksdump
