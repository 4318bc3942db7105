/*
 * Extracts all entries of a pack archive, or only the named ones, below an output folder.
 * ExtractCommand turns each name into the engine's form, walks the records in archive order, and
 * hands the decoded bytes to WriteEntry. A bad entry is reported and counted while the others
 * still come out; a failed write ends the run.
 */
#include <set>

#include "archive_reader.h"
#include "common/cp932.h"
#include "common/sjis.h"
#include "entry_names.h"
#include "input_file.h"
#include "kpf_commands.h"
#include "output_file.h"
#include "platform/os/paths.h"
#include "resource/pack_entry_bytes.h"

namespace {

// Writes the entry as `relative` below `folder`, making the folders on the way.
bool WriteEntry(const std::string& folder, const std::string& relative, const std::vector<uint8_t>& bytes,
                std::string& error) {
    std::string path = os::JoinPath(folder, relative);
    size_t slash = path.rfind('/');
    // A path directly below the root has its slash at 0 and needs no folder made.
    if (slash != std::string::npos && slash > 0) os::MakeDirectories(path.substr(0, slash));
    OutputFile out;
    return out.Open(path, error) && out.Write(bytes, error) && out.Commit(0644, error);
}

}  // namespace

int ExtractCommand(const Arguments& args) {
    std::string archivePath;
    std::string outputFolder = ".";
    std::set<std::string> wanted;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" || args[i] == "--output") {
            if (i + 1 == args.size()) return Fail(args[i] + " needs a folder", 2);
            outputFolder = args[++i];
        } else if (args[i].starts_with("--")) {
            return Fail("unknown option " + args[i] + " (see kpf --help)", 2);
        } else if (archivePath.empty()) {
            archivePath = args[i];
        } else {
            std::string name;
            std::string error;
            // Names go through the same conversion as when packing, so "BG/A.bmp" finds the entry
            // "bg\a.bmp". The set merges repeated names.
            if (!EntryNameFromPath(args[i], name, error)) return Fail(error, 2);
            wanted.insert(name);
        }
    }
    if (archivePath.empty()) return Fail("usage: kpf extract ARCHIVE.kpf [-o FOLDER] [NAMES...]", 2);

    OpenedArchive archive;
    std::string error;
    if (!OpenArchive(archivePath, archive, error)) return Fail(error);
    int failures = 0;
    const bool selected = !wanted.empty();
    for (const PackRecord& r : archive.mRecords) {
        // Erasing tests and ticks off a name in one step, so whatever is left in `wanted` after
        // the loop was not in the archive.
        if (selected && wanted.erase(SjisLowerAsciiCopy(r.mName)) == 0) continue;
        std::string relative;
        std::vector<uint8_t> bytes;
        PackReadResult read;
        // The path is checked before the bytes are read. A refused path fills `error`; a failed
        // read leaves it empty, and the message then comes from the read status.
        if (!PathFromEntryName(r.mName, relative, error) ||
            (read = ReadPackEntryBytes(archive.mFile, r.mData, bytes)).mStatus != PackReadStatus::kOk) {
            Fail(error.empty() ? "entry '" + ShownName(r.mName) + "' is " + DescribeReadFailure(read.mStatus) : error);
            // A leftover message would be printed for the next entry whose read fails.
            error.clear();
            ++failures;
            continue;
        }
        if (!WriteEntry(outputFolder, relative, bytes, error)) return Fail(error);
    }
    for (const std::string& missing : wanted) {
        Fail("no entry '" + ShownName(missing) + "' in '" + archivePath + "'");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
