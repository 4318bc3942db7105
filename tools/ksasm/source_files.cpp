/*
 * Turns paths into SourceFile records and resolves includes and project files on disk.
 * ReadProjectFile yields the ordered paths, ReadSourceFiles loads them and gives each its script
 * name, and ReadInclude finds the text of an included name. A single unreadable source stops
 * ReadSourceFiles, while ReadProjectFile goes through the whole list and collects its mistakes.
 */
#include "ksasm/source_files.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "platform/os/file.h"
#include "platform/os/paths.h"

namespace ksasm {
namespace {

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (os::ReadWholeFile(path.string(), SIZE_MAX, bytes) != 0) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// `path` made absolute against the current folder, with "." and ".." taken away by name.
std::filesystem::path NormalAbsolute(const std::filesystem::path& path) {
    return std::filesystem::path(os::AbsolutePath(path.string())).lexically_normal();
}

// Compares names only; `root` must already be absolute and normal. With root /g/src,
// /g/src/ch1/a.kss gives "ch1/a.kss", while /g/other/a.kss comes out as "../other/a.kss" and is
// cut to "a.kss".
std::string ScriptName(const std::filesystem::path& source, const std::filesystem::path& root) {
    std::filesystem::path relative = NormalAbsolute(source).lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return source.filename().string();
    return relative.generic_string();
}

std::string Trimmed(const std::string& line) {
    // The "\r" is for files with CRLF line ends, since getline leaves it on the line.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool ReadSourceFiles(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& root,
                     bool shownPaths, std::vector<SourceFile>& out, std::string& error) {
    const std::filesystem::path base = NormalAbsolute(root);
    for (const std::filesystem::path& path : paths) {
        SourceFile source;
        source.mScriptName = ScriptName(path, base);
        source.mPath = shownPaths ? source.mScriptName : path.string();
        if (!ReadFile(path, source.mText)) {
            error = source.mPath + ": cannot read the file";
            return false;
        }
        // Appends without clearing, so sources read before a failure stay in `out`.
        out.push_back(std::move(source));
    }
    return true;
}

bool ReadInclude(const std::string& from, const std::string& name, std::string& path, std::string& text) {
    std::filesystem::path candidate = std::filesystem::path(from).parent_path() / name;
    if (ReadFile(candidate, text)) {
        path = candidate.string();
        return true;
    }
    // Set before the lookup, so `path` holds this name even when there is no such include.
    path = "<ksasm>/" + name;
    return FindBuiltinInclude(name, text);
}

bool ReadProjectFile(const std::filesystem::path& file, std::vector<std::filesystem::path>& sources,
                     std::vector<std::string>& errors) {
    const std::string shown = file.filename().string();
    std::string text;
    if (!ReadFile(file, text)) {
        errors.push_back(shown + ": cannot read the project file");
        return false;
    }
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    const std::filesystem::path folder = file.parent_path();
    std::vector<std::filesystem::path> listed;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, which keeps the number equal to the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string entry = Trimmed(line);
        if (entry.empty() || entry.starts_with("//")) continue;
        // The normal form lets the search below see "x/../a.kss" and "a.kss" as the same file.
        const std::filesystem::path path = (folder / entry).lexically_normal();
        const std::string where = shown + ":" + std::to_string(number) + ": ";
        if (!os::IsRegularFile(path.string())) {
            errors.push_back(where + "no source file " + entry);
        } else if (std::find(listed.begin(), listed.end(), path) != listed.end()) {
            errors.push_back(where + entry + " is listed twice");
        } else {
            listed.push_back(path);
        }
    }
    if (errors.empty() && listed.empty()) errors.push_back(shown + ": the project lists no source file");
    // Success is judged by `errors` alone, so the caller must pass it in empty; `sources` changes
    // only on success.
    if (!errors.empty()) return false;
    sources = std::move(listed);
    return true;
}

}  // namespace ksasm
