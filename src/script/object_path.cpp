/*
 * Turns a written object name into a plain path. A name without ".", ":" or "/" is simply joined
 * to the default path; other names are first made into one raw path and then rebuilt component by
 * component. With default path "a/b", "../c" becomes "a/b/../c" and resolves to "a/c".
 */
#include "script/object_path.h"

#include <vector>

#include "core/error_report.h"

namespace {

int RefuseName(std::string_view raw) {
    return Refuse(100242, {raw});
}

int RefuseLength(std::string_view path) {
    return Refuse(100245, {path, static_cast<long long>(kPathLimit)});
}

}  // namespace

int ResolvePath(std::string& result, std::string_view name, std::string_view defaultPath, bool allowSpaces) {
    result.clear();
    if (name.find_first_of(".:/") == std::string_view::npos) {
        if (!defaultPath.empty()) {
            result.assign(defaultPath);
            result += '/';
        }
        result += name;
        if (result.size() > kPathLimit) return RefuseLength(result);
        return 0;
    }

    std::string raw;
    if (name.starts_with(":/")) {
        raw.assign(name.substr(2));
    } else if (name.starts_with(":")) {
        raw.assign(name.substr(1));
    } else {
        if (!defaultPath.empty()) {
            raw.assign(defaultPath);
            raw += '/';
        }
        // One leading slash is dropped, since the default path already brings its own separator.
        raw += name.starts_with("/") ? name.substr(1) : name;
    }
    if (raw.size() > kPathLimit) return RefuseLength(raw);

    // Component by component; each written component is remembered with its start so that
    // ".." can take it back. Runs of "/" stay as they are (empty components).
    std::vector<size_t> starts;
    size_t pos = 0;
    while (pos <= raw.size()) {
        size_t slash = raw.find('/', pos);
        bool followed = slash != std::string::npos;
        std::string_view component = std::string_view(raw).substr(pos, (followed ? slash : raw.size()) - pos);
        bool dropped = followed && component == ".";
        if (followed && component == "..") {
            // A ".." with nothing left to take back is ignored, so a path cannot climb above the
            // root.
            if (!starts.empty()) {
                result.resize(starts.back());
                starts.pop_back();
            }
        } else if (!dropped) {
            if (!allowSpaces && component.find(' ') != std::string_view::npos) return RefuseName(raw);
            starts.push_back(result.size());
            result += component;
            if (followed) result += '/';
        }
        if (!followed) break;
        pos = slash + 1;
    }

    // Needed before back(), which must not be called on an empty string; ":/" ends here with an
    // empty path and 0.
    if (result.empty()) return 0;
    if (result.back() == '/') {
        result.pop_back();
        return 1;
    }
    return 0;
}
