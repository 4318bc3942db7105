#include "resource/loose_files.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <new>
#include <optional>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/error_report.h"
#include "platform/os/confinement.h"
#include "platform/os/file.h"
#include "platform/os/paths.h"
#include "resource/state.h"

namespace {

// A listing taken this soon after the folder's last change may miss a change that followed
// within the same time stamp (coarse file systems), so it is not trusted on a miss.
constexpr int64_t kTimeStampSlack = 2'000'000'000;  // nanoseconds
// The time stamp of a folder that could not be read.
constexpr int64_t kUnknownTime = std::numeric_limits<int64_t>::min();

std::string AsciiLowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Segments between backslashes or slashes; a backslash that is the trail byte of a
// double-byte character does not separate.
std::vector<std::string_view> SplitName(std::string_view name) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    for (size_t i = 0; i < name.size();) {
        size_t n = SjisCharLength(name, i);
        if (n == 1 && (name[i] == '\\' || name[i] == '/')) {
            segments.push_back(name.substr(start, i - start));
            start = i + 1;
        }
        i += n;
    }
    segments.push_back(name.substr(start));
    std::erase_if(segments, [](std::string_view s) { return s.empty() || s == "."; });
    return segments;
}

bool SortsBefore(const std::string& a, const std::string& b) {
    std::string la = AsciiLowerCopy(a);
    std::string lb = AsciiLowerCopy(b);
    return la != lb ? la < lb : a < b;
}

LooseFolderListing ReadListing(const std::string& folder) {
    LooseFolderListing listing;
    listing.mListedAt = os::FileTimeNow();
    os::FileStatus status = os::StatPath(folder);
    listing.mWriteTime = status.mExists ? status.mWriteTime : kUnknownTime;
    for (const os::FolderEntry& item : ListFolderItems(folder))
        listing.mEntries.push_back({item.mName, item.mKind == os::EntryKind::kFolder});
    for (uint32_t i = 0; i < listing.mEntries.size(); ++i) {
        const std::string& name = listing.mEntries[i].mName;
        listing.mByUtf8Key[AsciiLowerCopy(name)].push_back(i);
        listing.mBySjisKey[SjisLowerAsciiCopy(name)].push_back(i);
    }
    return listing;
}

bool MayHaveChanged(const LooseFolderListing& listing, const std::string& folder) {
    os::FileStatus now = os::StatPath(folder);
    if (!now.mExists) return true;
    return now.mWriteTime != listing.mWriteTime || listing.mListedAt - listing.mWriteTime < kTimeStampSlack;
}

const std::vector<uint32_t>* Bucket(const std::unordered_map<std::string, std::vector<uint32_t>>& map,
                                    const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The entry `segment` names: the exact UTF-8 form, the exact raw bytes, then either without
// regard to case; the first in name order among equals.
const LooseFolderEntry* Match(const LooseFolderListing& listing, std::string_view segment,
                              const std::optional<std::string>& utf8, bool wantDirectory) {
    const std::vector<uint32_t>* byUtf8 = utf8 ? Bucket(listing.mByUtf8Key, AsciiLowerCopy(*utf8)) : nullptr;
    const std::vector<uint32_t>* bySjis = Bucket(listing.mBySjisKey, SjisLowerAsciiCopy(segment));
    auto pick = [&](const std::vector<uint32_t>* bucket, std::optional<std::string_view> exact) -> const LooseFolderEntry* {
        if (bucket == nullptr) return nullptr;
        for (uint32_t i : *bucket) {
            const LooseFolderEntry& e = listing.mEntries[i];
            if (e.mIsDirectory == wantDirectory && (!exact || e.mName == *exact)) return &e;
        }
        return nullptr;
    };
    if (utf8)
        if (const LooseFolderEntry* e = pick(byUtf8, std::string_view(*utf8))) return e;
    if (const LooseFolderEntry* e = pick(bySjis, segment)) return e;
    if (const LooseFolderEntry* e = pick(byUtf8, std::nullopt)) return e;
    return pick(bySjis, std::nullopt);
}

// The real name of `segment` inside `folder`, reading the folder again when the cached listing
// misses and may be out of date. Called with g_LooseFolderLock held.
const LooseFolderEntry* FindInFolder(const std::string& folder, std::string_view segment, bool wantDirectory) {
    bool ascii = std::all_of(segment.begin(), segment.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    std::optional<std::string> utf8 = ascii ? std::optional<std::string>(segment) : Cp932ToUtf8Strict(segment);
    auto it = g_LooseFolders.find(folder);
    if (it == g_LooseFolders.end()) it = g_LooseFolders.emplace(folder, ReadListing(folder)).first;
    if (const LooseFolderEntry* e = Match(it->second, segment, utf8, wantDirectory)) return e;
    if (!MayHaveChanged(it->second, folder)) return nullptr;
    it->second = ReadListing(folder);
    return Match(it->second, segment, utf8, wantDirectory);
}

}  // namespace

namespace {

// A name that starts with a separator is taken from the root, as a script's absolute names
// (the save folder of the user's data folders) are; any other from the current folder.
bool FindLoosePath(std::string_view name, bool wantDirectory, std::string& path) {
    std::vector<std::string_view> segments = SplitName(name);
    if (segments.empty() || segments.back() == "..") return false;
    const bool absolute = name.front() == '\\' || name.front() == '/';
    std::string folder = absolute ? std::string("/") : os::CurrentFolder();
    if (folder.empty()) return false;

    std::lock_guard lock(g_LooseFolderLock);
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i] == "..") {
            folder = os::JoinPath(folder, "..");
            continue;
        }
        const LooseFolderEntry* entry = FindInFolder(folder, segments[i], wantDirectory || i + 1 < segments.size());
        if (entry == nullptr) return false;
        folder = os::JoinPath(folder, entry->mName);
    }
    if (wantDirectory ? !os::IsDirectory(folder) : !os::IsRegularFile(folder)) return false;
    // A confined game finds no loose file outside its folders.
    if (!os::MayUseFile(folder)) return false;
    path = folder;
    return true;
}

}  // namespace

bool FindLooseFile(std::string_view name, std::string& path) { return FindLoosePath(name, false, path); }

bool FindLooseFolder(std::string_view name, std::string& path) { return FindLoosePath(name, true, path); }

int ReadLooseFile(const std::string& path, std::string_view name, std::vector<uint8_t>& out) {
    int error = 0;
    try {
        // A file that comes up short was changed or damaged while read: unreadable.
        error = os::ReadWholeFile(path, std::numeric_limits<int32_t>::max(), out);
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    if (error == 0) return 0;
    ReportErrorF(error == EFBIG || error == ENOMEM ? 104030 : 104010, true, {name});
    return -3;
}

std::vector<os::FolderEntry> ListFolderItems(const std::string& path) {
    std::vector<os::FolderEntry> items;
    os::ListFolder(path, items);
    std::sort(items.begin(), items.end(),
              [](const os::FolderEntry& a, const os::FolderEntry& b) { return SortsBefore(a.mName, b.mName); });
    return items;
}
