#include "resource/file_sources.h"

#include "resource/delivered_files.h"
#include "resource/file_type.h"
#include "resource/loose_files.h"
#include "resource/memory_files.h"
#include "resource/pack_entry_reader.h"
#include "resource/pack_registry.h"
#include "shell/core/error_report.h"
#include "shell/core/state.h"

namespace {

int LocateLoose(FileRef& ref, std::string_view name, bool deriveType) {
    if (!FindLooseFile(name, ref.mPath)) return 0;
    ref.mKind = kFileKindLoose;
    ref.mType = deriveType ? FileTypeOf(name) : 0;
    return kFileKindLoose;
}

}  // namespace

int LocateFile(FileRef& ref, std::string_view name, bool deriveType) {
    ref = FileRef{};
    if (FindMemoryFile(ref, name)) return kFileKindMemory;
    if (FindDeliveredFile(ref, name)) return kFileKindDelivered;
    if (g_AppendedData) {
        if (int found = FindPackEntry(ref, name); found != 0) return found;
        return LocateLoose(ref, name, deriveType);
    }
    if (int found = LocateLoose(ref, name, deriveType); found != 0) return found;
    return FindPackEntry(ref, name);
}

int ReadLocatedFile(FileRef& ref, std::string_view name) {
    switch (ref.mKind) {
        case kFileKindLoose: {
            int result = ReadLooseFile(ref.mPath, name, ref.mData);
            ref.mSize = result == 0 ? static_cast<int32_t>(ref.mData.size()) : 0;
            return result;
        }
        case kFileKindPack: return ReadPackEntry(ref, name);
        case kFileKindDelivered: return ReadDeliveredFile(ref, name);
        case kFileKindMemory: return ReadMemoryFile(ref, name);
        default: return -2;
    }
}

void ReportLocateFailure(int result, std::string_view name) {
    switch (result) {
        case 0: ReportErrorF(104060, true, {name}); break;
        case -1: ReportErrorF(104010, true, {name}); break;
        case -2: ReportErrorF(901040, true, {name}); break;
        default: break;
    }
}
