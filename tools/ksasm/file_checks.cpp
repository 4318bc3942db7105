/*
 * Works out which file names a constant command argument can stand for, and lists the names a game
 * folder holds, so that a caller can match one against the other. FileArgumentKind picks the rule
 * for an argument, CandidateNames turns a name into the ones to try, and ListGameFiles walks the
 * folder and its archives. The match is a plain string comparison, so both sides must have gone
 * through EngineFileName: the listing does this itself, while CandidateNames expects it of its
 * caller.
 */
#include "file_checks.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "common/cp932.h"
#include "common/sjis.h"
#include "platform/os/folder_listing.h"
#include "resource/pack_directory.h"

namespace ksasm {
namespace {

struct FileArgument {
    std::string_view mCommand;
    std::string_view mArgument;
    FileKind mKind;
};

// The arguments that name a file the game ships. Names of layers, of save files the game
// writes and of files a query asks about are left alone.
constexpr FileArgument kFileArguments[] = {
    {"LAYER_SET", "FILE", FileKind::kImage}, {"SOUND", "FILE", FileKind::kSound},
    {"MOVIE", "FILE", FileKind::kExact},     {"IMAGESET_LOAD", "FILE", FileKind::kExact},
    {"CSV_READ", "FILE", FileKind::kExact},
};

// The priority code is the index into this table. Code 0 means no entry, so its empty text is
// never appended.
constexpr std::string_view kImageExtensions[] = {"", ".png", ".bmp", ".jpg", ".gif", ".psb"};
constexpr std::string_view kSoundExtensions[] = {"", ".ogg", ".wav"};

// Steps by whole characters because the second byte of a Shift-JIS character can equal a
// backslash. A backslash forgets earlier dots: "bg.old\sky" has no extension, "bg\sky.png" has
// one.
bool HasExtension(const std::string& name) {
    size_t dot = std::string::npos;
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i)) {
        if (name[i] == '\\') dot = std::string::npos;
        if (name[i] == '.') dot = i;
    }
    return dot != std::string::npos;
}

// Adds to `names` only after the whole directory has parsed, so a failure leaves the list as it
// was.
bool AddPackEntries(const std::string& path, std::vector<std::string>& names) {
    PackFile file;
    PackHeader header;
    std::vector<uint8_t> directory;
    std::vector<PackRecord> records;
    if (!file.Open(path, 0) || ReadPackHeader(file, header) != PackHeaderRead::kOk ||
        !LoadPackDirectory(file, header, directory) || !ParsePackDirectory(directory, header, records))
        return false;
    for (const PackRecord& record : records) names.push_back(EngineFileName(record.mName));
    return true;
}

bool EndsWithKpf(const std::string& name) {
    return name.size() > 4 && SjisEqualNoCase(std::string_view(name).substr(name.size() - 4), ".kpf");
}

// The loose files below `folder` (as "prefix\name"), and the archives in it when `packs`.
bool ListBelow(const std::string& folder, const std::string& prefix, int depth, bool packs,
               std::vector<std::string>& names, std::string& error) {
    std::vector<os::FolderEntry> entries;
    if (int failure = os::ListFolder(folder, entries); failure != 0) {
        error = "cannot read the folder " + folder + ": " + std::strerror(failure);
        return false;
    }
    for (const os::FolderEntry& entry : entries) {
        std::string path = folder + "/" + entry.mName;
        // Only the listed name becomes Shift-JIS; `path` keeps the file system's spelling for
        // opening.
        std::string name = prefix + Utf8ToCp932(entry.mName);
        if (entry.mKind == os::EntryKind::kFile) {
            names.push_back(EngineFileName(name));
            if (packs && EndsWithKpf(entry.mName) && !AddPackEntries(path, names)) {
                error = path + " is not a readable pack archive";
                return false;
            }
        } else if (entry.mKind == os::EntryKind::kFolder && !entry.mIsLink && depth < 16) {
            // Only a "pac" folder directly below the root has its archives opened, not the folders
            // inside it. Skipped links and the depth limit keep the recursion finite.
            bool packFolder = depth == 0 && SjisEqualNoCase(entry.mName, "pac");
            if (!ListBelow(path, name + "\\", depth + 1, packFolder, names, error)) return false;
        }
    }
    return true;
}

}  // namespace

const FileKind* FileArgumentKind(std::string_view command, std::string_view argument) {
    for (const FileArgument& entry : kFileArguments)
        if (entry.mCommand == command && entry.mArgument == argument) return &entry.mKind;
    return nullptr;
}

std::string EngineFileName(std::string_view sjis) {
    std::string name(sjis);
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i))
        if (name[i] == '/') name[i] = '\\';
    SjisLowerAscii(name);
    return name;
}

std::vector<std::string> CandidateNames(const std::string& engineName, FileKind kind,
                                        const std::array<uint8_t, 8>& imageOrder,
                                        const std::array<uint8_t, 4>& soundOrder) {
    if (kind == FileKind::kExact || HasExtension(engineName)) return {engineName};
    std::vector<std::string> names;
    auto add = [&](std::span<const uint8_t> order, std::span<const std::string_view> extensions) {
        // Codes that are 0 or past the table are skipped, so the order {1, 3, 0, 0, 0} for
        // "bg\sky" gives "bg\sky.png" then "bg\sky.jpg", and an order of zeros gives no name.
        for (uint8_t code : order)
            if (code > 0 && code < extensions.size()) names.push_back(engineName + std::string(extensions[code]));
    };
    if (kind == FileKind::kImage) add(std::span<const uint8_t>(imageOrder.data(), 5), kImageExtensions);
    else add(std::span<const uint8_t>(soundOrder.data(), 2), kSoundExtensions);
    return names;
}

bool ListGameFiles(const std::string& folder, std::vector<std::string>& names, std::string& error) {
    // After a failure `names` can hold a part of the listing.
    names.clear();
    return ListBelow(folder, "", 0, true, names, error);
}

}  // namespace ksasm
