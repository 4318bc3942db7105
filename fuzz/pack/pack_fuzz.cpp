// Registers an archive made of the fuzz bytes (as the archive inside an executable, so no
// folder search runs) and reads every entry it holds through the resource sources.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "resource/file_sources.h"
#include "resource/pack_format.h"
#include "resource/pack_registry.h"
#include "resource/state.h"

namespace {

const std::string& ArchivePath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/kv_fuzz_pack_XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        ui::SetHeadless(true);
        return std::string(pattern) + "/fuzz.kpf";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ArchivePath().c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    ResetResourceState();
    ResetShellState();
    ResetErrorReportState();
    g_AppendedData = true;
    g_AppendedArchiveFile = ArchivePath();
    if (RegisterPackArchives() != 0) return 0;

    for (size_t i = 0; i < g_PackEntryHash.size(); ++i) {
        const PackArchive& archive = g_PackArchives[static_cast<size_t>(g_PackEntryArchive[i])];
        ByteReader r(archive.mDirectory);
        r.Seek(static_cast<size_t>(g_PackEntryNamePos[i]) - kPackHeaderSize);
        std::span<const uint8_t> stored;
        if (!ReadStoredPackName(r, stored)) std::abort();  // registration checked every record
        std::string name = InvertPackName(stored);
        FileRef ref;
        if (LocateFile(ref, name, true) == kFileKindPack) ReadLocatedFile(ref, name);
    }
    return 0;
}
