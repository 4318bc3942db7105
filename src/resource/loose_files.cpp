#include "resource/loose_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/error_report.h"
#include "resource/state.h"

namespace fs = std::filesystem;

namespace {

// A listing taken this soon after the folder's last change may miss a change that followed
// within the same time stamp (coarse file systems), so it is not trusted on a miss.
constexpr auto kTimeStampSlack = std::chrono::seconds(2);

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

LooseFolderListing ReadListing(const fs::path& folder) {
    LooseFolderListing listing;
    std::error_code ec;
    listing.mListedAt = fs::file_time_type::clock::now();
    listing.mWriteTime = fs::last_write_time(folder, ec);
    for (const FolderItem& item : ListFolderItems(folder.native()))
        listing.mEntries.push_back({item.mName, item.mIsDirectory});
    for (uint32_t i = 0; i < listing.mEntries.size(); ++i) {
        const std::string& name = listing.mEntries[i].mName;
        listing.mByUtf8Key[AsciiLowerCopy(name)].push_back(i);
        listing.mBySjisKey[SjisLowerAsciiCopy(name)].push_back(i);
    }
    return listing;
}

bool MayHaveChanged(const LooseFolderListing& listing, const fs::path& folder) {
    std::error_code ec;
    fs::file_time_type now = fs::last_write_time(folder, ec);
    if (ec) return true;
    return now != listing.mWriteTime || listing.mListedAt - listing.mWriteTime < kTimeStampSlack;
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
const LooseFolderEntry* FindInFolder(const fs::path& folder, std::string_view segment, bool wantDirectory) {
    bool ascii = std::all_of(segment.begin(), segment.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    std::optional<std::string> utf8 = ascii ? std::optional<std::string>(segment) : Cp932ToUtf8Strict(segment);
    auto it = g_LooseFolders.find(folder.native());
    if (it == g_LooseFolders.end()) it = g_LooseFolders.emplace(folder.native(), ReadListing(folder)).first;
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
    std::error_code ec;
    const bool absolute = name.front() == '\\' || name.front() == '/';
    fs::path folder = absolute ? fs::path("/") : fs::current_path(ec);
    if (ec) return false;

    std::lock_guard lock(g_LooseFolderLock);
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i] == "..") {
            folder /= "..";
            continue;
        }
        const LooseFolderEntry* entry = FindInFolder(folder, segments[i], wantDirectory || i + 1 < segments.size());
        if (entry == nullptr) return false;
        folder /= entry->mName;
    }
    if (wantDirectory ? !fs::is_directory(folder, ec) : !fs::is_regular_file(folder, ec)) return false;
    path = folder.native();
    return true;
}

}  // namespace

bool FindLooseFile(std::string_view name, std::string& path) { return FindLoosePath(name, false, path); }

bool FindLooseFolder(std::string_view name, std::string& path) { return FindLoosePath(name, true, path); }

int ReadLooseFile(const std::string& path, std::string_view name, std::vector<uint8_t>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        ReportErrorF(104010, true, {name});
        return -3;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    int result = 0;
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        ReportErrorF(104010, true, {name});
        result = -3;
    } else if (size > std::numeric_limits<int32_t>::max()) {
        ReportErrorF(104030, true, {name});
        result = -3;
    } else {
        try {
            out.resize(static_cast<size_t>(size));
            // A file that comes up short was changed or damaged while read: unreadable.
            if (std::fread(out.data(), 1, out.size(), f) != out.size()) {
                ReportErrorF(104010, true, {name});
                result = -3;
            }
        } catch (const std::bad_alloc&) {
            ReportErrorF(104030, true, {name});
            result = -3;
        }
    }
    std::fclose(f);
    return result;
}

std::vector<FolderItem> ListFolderItems(const std::string& path) {
    std::vector<FolderItem> items;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        FolderItem item;
        item.mName = it->path().filename().native();
        item.mIsDirectory = it->is_directory(statError);
        item.mIsFile = it->is_regular_file(statError);
        items.push_back(std::move(item));
    }
    std::sort(items.begin(), items.end(), [](const FolderItem& a, const FolderItem& b) { return SortsBefore(a.mName, b.mName); });
    return items;
}
