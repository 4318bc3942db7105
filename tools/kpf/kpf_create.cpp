/*
 * Packs folders and files into a new archive. CreateCommand parses the options, CollectInputs
 * turns the arguments into pairs of entry name and disk path, and each pair becomes a PackSource
 * with a loader that WritePackArchive can call for the bytes. The archive is written to an
 * OutputFile and takes its final name only at Commit, so a failure on the way leaves an existing
 * archive as it was.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "entry_names.h"
#include "input_file.h"
#include "kpf_commands.h"
#include "output_file.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_listing.h"
#include "platform/os/paths.h"
#include "resource/file_type.h"
#include "resource/pack_writer.h"

namespace fs = std::filesystem;

namespace {

struct InputFile {
    std::string mName;  // entry name
    std::string mPath;  // on disk
};

// Every regular file below `folder` + `relative`, as its path relative to `folder`; links to
// folders are not followed. 0, or the errno of a folder that cannot be read.
int FilesBelow(const std::string& folder, const std::string& relative, std::vector<std::string>& found) {
    // Recursion carries the growing relative path while `folder` stays fixed, so a file three
    // levels down is still named from the top folder. The first unreadable folder ends the walk,
    // and what was found so far stays in `found`.
    std::vector<os::FolderEntry> entries;
    if (int error = os::ListFolder(os::JoinPath(folder, relative), entries); error != 0) return error;
    for (const os::FolderEntry& entry : entries) {
        std::string name = os::JoinPath(relative, entry.mName);
        if (entry.mKind == os::EntryKind::kFile) {
            found.push_back(name);
        } else if (entry.mKind == os::EntryKind::kFolder && !entry.mIsLink) {
            if (int error = FilesBelow(folder, name, found); error != 0) return error;
        }
    }
    return 0;
}

// A folder gives every file below it, named by its path relative to the folder; a file is
// named by the path as given, which must stay inside the current folder.
bool CollectInputs(const std::vector<std::string>& inputs, std::vector<InputFile>& files, std::string& error) {
    for (const std::string& input : inputs) {
        // A folder without files adds nothing and is not an error.
        if (os::IsDirectory(input)) {
            std::vector<std::string> found;
            if (int failure = FilesBelow(input, {}, found); failure != 0) {
                error = "cannot read folder '" + input + "': " + std::strerror(failure);
                return false;
            }
            // Sorting makes the order of the inputs independent of the order in which the system
            // lists a folder.
            std::sort(found.begin(), found.end());
            for (const std::string& relative : found) {
                // The folder's own name is not part of the entry name: for input "data", the file
                // "data/bg/a.bmp" becomes the entry "bg\a.bmp".
                InputFile file{"", os::JoinPath(input, relative)};
                if (!EntryNameFromPath(relative, file.mName, error)) return false;
                files.push_back(file);
            }
            continue;
        }
        if (!os::IsRegularFile(input)) {
            error = "cannot read '" + input + "': no such file or folder";
            return false;
        }
        // Normalizing first settles the inner dots: "a/../b.txt" becomes "b.txt" and is accepted,
        // while "a/../../b.txt" becomes "../b.txt" and is refused by its first segment.
        fs::path relative = fs::path(input).lexically_normal();
        if (relative.is_absolute() || *relative.begin() == "..") {
            error = "'" + input + "': give a file by a path inside the current folder, or pass its folder";
            return false;
        }
        InputFile file{"", input};
        if (!EntryNameFromPath(relative.generic_string(), file.mName, error)) return false;
        files.push_back(file);
    }
    // Entry names have their ASCII letters lowered, so "A.txt" and "a.txt" collide even where the
    // disk keeps them apart. The same file given twice is refused here as well. The map keeps the
    // first path for the message.
    std::map<std::string, std::string> seen;
    for (const InputFile& f : files) {
        auto [it, inserted] = seen.emplace(f.mName, f.mPath);
        if (!inserted) {
            error = "'" + it->second + "' and '" + f.mPath + "' give the same entry name '" + ShownName(f.mName) + "'";
            return false;
        }
    }
    return true;
}

// The whole text must be a decimal number within min..max: "12x" fails because strtol stops at the
// "x", and an empty text needs its own test because there the end pointer already stands on the
// terminator. errno is cleared first since strtol sets it on overflow but never resets it.
bool ParseNumber(const std::string& text, long min, long max, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && errno == 0 && out >= min && out <= max;
}

}  // namespace

// When options repeat or contradict each other, the last one wins, so "--store --zlib" compresses.
int CreateCommand(const Arguments& args) {
    PackWriterOptions options;
    bool compress = true;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long value = 0;
        if (a == "--store") compress = false;
        else if (a == "--zlib") compress = true;
        else if (a == "--repair") options.mRepair = true;
        else if (a == "--version" || a == "--level") {
            bool version = a == "--version";
            if (i + 1 == args.size() || !ParseNumber(args[i + 1], 0, version ? 0x7FFFFFFF : 9, value))
                return Fail(a + " needs a number" + (version ? "" : " from 0 to 9"), 2);
            ++i;
            if (version) options.mVersion = static_cast<uint32_t>(value);
            else options.mLevel = static_cast<int>(value);
        } else if (a.starts_with("--")) {
            return Fail("unknown option " + a + " (see kpf --help)", 2);
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() < 2) return Fail("usage: kpf create OUT.kpf DIR_OR_FILES... [options]", 2);

    std::string error;
    std::vector<InputFile> files;
    // The first positional argument is the output; the rest are inputs.
    if (!CollectInputs({positional.begin() + 1, positional.end()}, files, error)) return Fail(error);
    // An archive written into the folder it packs does not pack its own previous version.
    std::erase_if(files, [&positional](const InputFile& f) { return os::IsSameFile(f.mPath, positional[0]); });
    std::vector<PackSource> sources;
    for (const InputFile& f : files) {
        PackSource source;
        source.mName = f.mName;
        source.mType = FileTypeOf(f.mName);
        source.mCompress = compress;
        // Nothing is read at this point: the bytes are loaded when mLoad is called. The path is
        // captured by value, so the loader does not depend on `files`.
        source.mLoad = [path = f.mPath](std::vector<uint8_t>& bytes, std::string& message) {
            return ReadWholeFile(path, bytes, message);
        };
        sources.push_back(std::move(source));
    }
    OutputFile out;
    if (!out.Open(positional[0], error)) return Fail(error);
    if (!WritePackArchive(out.Output(), sources, options, error)) return Fail(error);
    if (!out.Commit(0644, error)) return Fail(error);
    return 0;
}
