/*
 * Converts names between the engine's spelling and the paths the file system uses. Engine names
 * are stepped through by whole characters, because the second byte of a double-byte character can
 * equal a backslash. The way to a native path asks the loose-file lookup for the longest leading
 * part that exists and appends the rest as spelled.
 */
#include "resource/file_names.h"

#include <vector>

#include "common/cp932.h"
#include "common/sjis.h"
#include "resource/loose_files.h"

namespace {

// The name split at its backslashes (outside double-byte characters); an absolute name keeps
// an empty first part.
std::vector<std::string_view> Parts(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i)) {
        if (name[i] != '\\') continue;
        parts.push_back(name.substr(start, i - start));
        start = i + 1;
    }
    parts.push_back(name.substr(start));
    return parts;
}

std::string Joined(const std::vector<std::string_view>& parts, size_t from, size_t to, char separator) {
    std::string text;
    for (size_t i = from; i < to; ++i) {
        if (i > from) text += separator;
        text += parts[i];
    }
    return text;
}

}  // namespace

std::string NormaliseFileName(std::string_view name) {
    std::string out(name);
    SjisLowerAscii(out);
    for (size_t i = 0; i < out.size(); i += SjisCharLength(out, i))
        if (out[i] == '/') out[i] = '\\';
    return out;
}

std::string EngineNameOfPath(const std::string& nativePath) { return NormaliseFileName(Utf8ToCp932(nativePath)); }

std::string NativePathOfName(std::string_view name) {
    const std::vector<std::string_view> parts = Parts(name);
    // The longest leading part that exists gives the real spelling of the folders in it.
    for (size_t count = parts.size(); count > 0; --count) {
        // An empty part comes from a leading, doubled or trailing backslash and names nothing
        // itself, so the next shorter head is tried.
        if (parts[count - 1].empty()) continue;
        const std::string head = Joined(parts, 0, count, '\\');
        std::string real;
        bool found = FindLooseFolder(head, real) || (count == parts.size() && FindLooseFile(head, real));
        if (!found) continue;
        if (count == parts.size()) return real;
        // With only a folder "Save" on disk, "save\a\b.dat" fails at three and two parts, matches
        // at one, and gives that folder's real path plus "/a/b.dat".
        return real + "/" + Cp932ToUtf8(Joined(parts, count, parts.size(), '/'));
    }
    return Cp932ToUtf8(Joined(parts, 0, parts.size(), '/'));
}

bool NameEndsWith(std::string_view name, std::string_view ending) {
    return name.size() >= ending.size() && name.substr(name.size() - ending.size()) == ending;
}
