/*
 * Decides where a file comes from and how its bytes are read, through two kinds of function table.
 * LocateFile walks the lookup order of the current mode, and ReadLocatedFile uses the kind
 * recorded in the ref as an index into the readers, so a ref goes through LocateFile first.
 * Reporting a failed lookup is left to the caller.
 */
#include "resource/file_sources.h"

#include "core/error_report.h"
#include "core/state.h"
#include "resource/delivered_files.h"
#include "resource/file_type.h"
#include "resource/loose_files.h"
#include "resource/memory_files.h"
#include "resource/pack_entry_reader.h"
#include "resource/pack_registry.h"

namespace {

// A source's lookup: the kind found, 0 when it does not hold the name.
using SourceLookup = int (*)(FileRef& ref, std::string_view name, bool deriveType);
// A source's reader: 0, or a negative value after a report.
using SourceReader = int (*)(FileRef& ref, std::string_view name);

int LocateMemory(FileRef& ref, std::string_view name, bool) { return FindMemoryFile(ref, name) ? kFileKindMemory : 0; }
int LocateDelivered(FileRef& ref, std::string_view name, bool) {
    return FindDeliveredFile(ref, name) ? kFileKindDelivered : 0;
}
int LocatePack(FileRef& ref, std::string_view name, bool) { return FindPackEntry(ref, name); }
int LocateLoose(FileRef& ref, std::string_view name, bool deriveType) {
    // The path found here is what ReadLoose opens later; the engine name then serves only for the
    // error report.
    if (!FindLooseFile(name, ref.mPath)) return 0;
    ref.mKind = kFileKindLoose;
    ref.mType = deriveType ? FileTypeOf(name) : 0;
    return kFileKindLoose;
}

// The lookup orders: a packaged game prefers its packs, a development folder its loose files.
constexpr SourceLookup kPackagedOrder[] = {LocateMemory, LocateDelivered, LocatePack, LocateLoose};
constexpr SourceLookup kDevelopmentOrder[] = {LocateMemory, LocateDelivered, LocateLoose, LocatePack};

int ReadLoose(FileRef& ref, std::string_view name) {
    int result = ReadLooseFile(ref.mPath, name, ref.mData);
    // The cast fits because ReadLooseFile passes the largest int32_t as its size limit.
    ref.mSize = result == 0 ? static_cast<int32_t>(ref.mData.size()) : 0;
    return result;
}

// By kind: 1 loose, 2 pack, 3 delivered, 4 memory.
constexpr SourceReader kReaders[] = {nullptr, ReadLoose, ReadPackEntry, ReadDeliveredFile, ReadMemoryFile};

}  // namespace

int LocateFile(FileRef& ref, std::string_view name, bool deriveType) {
    // Clears what an earlier lookup left behind, so a ref can be used again.
    ref = FileRef{};
    // A negative answer ends the search as a found kind does: a source that fails is not passed
    // over for the next one.
    for (SourceLookup lookup : g_AppendedData ? kPackagedOrder : kDevelopmentOrder)
        if (int found = lookup(ref, name, deriveType); found != 0) return found;
    return 0;
}

int ReadLocatedFile(FileRef& ref, std::string_view name) {
    // Kind 0 has a null reader and other values lie outside the table, so the range is checked
    // before indexing.
    if (ref.mKind < kFileKindLoose || ref.mKind > kFileKindMemory) return -2;
    return kReaders[ref.mKind](ref, name);
}

void ReportLocateFailure(int result, std::string_view name) {
    switch (result) {
        case 0: ReportErrorF(104060, true, {name}); break;
        case -1: ReportErrorF(104010, true, {name}); break;
        case -2: ReportErrorF(901040, true, {name}); break;
        default: break;
    }
}

void NoteMissingFile(std::string_view name) { NoteForDeveloper(104060, {name}); }
