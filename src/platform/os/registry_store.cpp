/*
 * Answers registry lookups from a text file: each read loads the whole store again, parses it into
 * nested maps and looks one value up, so an edit to the file shows at the next read and nothing
 * parsed is kept between calls. Parsing and lookup put key paths and value names through the same
 * folding, which is what makes them meet. Callers speak Shift-JIS while the store is UTF-8, so the
 * conversion happens at the outer edge only.
 */
#include "platform/os/registry_store.h"

#include <cstdio>

#include "common/cp932.h"
#include "platform/os/file.h"
#include "platform/os/paths.h"

namespace os {
namespace {

constexpr std::string_view kDefaultValueName = "@";
// Values a game's installer would have written; a larger file is not a store of those.
constexpr uint64_t kLargestStore = uint64_t{4} << 20;

std::string_view Trim(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only ASCII letters change. Bytes of multi-byte UTF-8 characters are all 0x80 or above, so they
// pass untouched; Shift-JIS text must be converted first, as its second bytes can fall in A to Z.
std::string FoldCase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// An empty name and "@" give the same map key, so either finds the default value.
std::string ValueKey(std::string_view name) { return FoldCase(name.empty() ? kDefaultValueName : name); }

std::string RegistryStorePath() { return GetUserFolders().mConfigHome + "/kavori/registry.ini"; }

}  // namespace

RegistryStore ParseRegistryStore(std::string_view utf8) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) utf8.remove_prefix(kByteOrderMark.size());
    RegistryStore store;
    std::map<std::string, std::string>* key = nullptr;
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // A line that starts with "[" and ends with "]" has at least two characters, so the
            // length cannot wrap; "[]" gives an empty path and so no key.
            std::string_view path = line.back() == ']' ? Trim(line.substr(1, line.size() - 2)) : std::string_view();
            // The pointer stays valid while more keys are added, since map insertion moves no
            // element.
            key = path.empty() ? nullptr : &store.mKeys[FoldCase(path)];
            continue;
        }
        // The first "=" splits the line: "a=b=c" gives name "a" and value "b=c".
        size_t equals = line.find('=');
        if (key == nullptr || equals == std::string_view::npos) continue;
        std::string_view name = Trim(line.substr(0, equals));
        if (name.empty()) continue;
        (*key)[ValueKey(name)] = std::string(Trim(line.substr(equals + 1)));
    }
    return store;
}

const std::string* FindRegistryValue(const RegistryStore& store, std::string_view keyPath, std::string_view name) {
    auto key = store.mKeys.find(FoldCase(keyPath));
    if (key == store.mKeys.end()) return nullptr;
    auto value = key->second.find(ValueKey(name));
    return value == key->second.end() ? nullptr : &value->second;
}

std::optional<std::string> ReadRegistryValue(std::string_view root, std::string_view subkey, std::string_view name) {
    std::string path = RegistryStorePath();
    if (!IsRegularFile(path)) return std::nullopt;
    std::string text;
    if (int error = ReadWholeFile(path, kLargestStore, text); error != 0) {
        // Once per run: a game may read many values.
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "kavori: the registry store %s is not read: %s\n", path.c_str(),
                         ReadFailureText(error, kLargestStore).c_str());
        told = true;
        return std::nullopt;
    }
    std::string keyPath = Cp932ToUtf8(root);
    if (!subkey.empty()) keyPath += "\\" + Cp932ToUtf8(subkey);
    // The found value points into this local store, so it is converted to a new string before
    // returning.
    RegistryStore store = ParseRegistryStore(text);
    const std::string* value = FindRegistryValue(store, keyPath, Cp932ToUtf8(name));
    if (value == nullptr) return std::nullopt;
    return Utf8ToCp932(*value);
}

}  // namespace os
