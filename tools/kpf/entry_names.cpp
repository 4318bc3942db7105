/*
 * Translates names in both directions by walking Shift-JIS text a whole character at a time. The
 * second byte of a double-byte character may be 0x5C, the code of a backslash, so a plain byte
 * search would cut such characters in two.
 */
#include "entry_names.h"

#include <optional>
#include <vector>

#include "common/cp932.h"
#include "common/sjis.h"

namespace {

// Segments between "\" or "/", stepping over double-byte characters.
std::vector<std::string> SplitEntryName(const std::string& name) {
    // Starting with one empty segment makes "a\b" give two segments, and a leading, trailing or
    // doubled separator give an empty one. "\a" becomes "" and "a", which PathFromEntryName
    // refuses.
    std::vector<std::string> segments(1);
    for (size_t i = 0; i < name.size();) {
        size_t n = SjisCharLength(name, i);
        if (n == 1 && (name[i] == '\\' || name[i] == '/')) segments.emplace_back();
        else segments.back().append(name, i, n);
        i += n;
    }
    return segments;
}

}  // namespace

bool EntryNameFromPath(const std::string& relativePath, std::string& name, std::string& error) {
    std::optional<std::string> sjis = Utf8ToCp932Strict(relativePath);
    if (!sjis) {
        error = "'" + relativePath + "': the name cannot be written in Shift-JIS";
        return false;
    }
    name.clear();
    for (size_t i = 0; i < sjis->size();) {
        size_t n = SjisCharLength(*sjis, i);
        name += n == 1 && (*sjis)[i] == '/' ? std::string("\\") : sjis->substr(i, n);
        i += n;
    }
    SjisLowerAscii(name);
    // The limit counts Shift-JIS bytes, not characters: 128 double-byte characters make 256 bytes
    // and are refused.
    if (name.size() > 255) {
        error = "'" + relativePath + "': the entry name is longer than 255 bytes";
        return false;
    }
    return true;
}

bool PathFromEntryName(const std::string& name, std::string& relativePath, std::string& error) {
    relativePath.clear();
    for (const std::string& segment : SplitEntryName(name)) {
        std::optional<std::string> utf8 = Cp932ToUtf8Strict(segment);
        // One bad segment refuses the whole name, and `relativePath` may then hold the segments
        // before it.
        if (segment.empty() || segment == "." || segment == ".." || !utf8) {
            error = "entry '" + ShownName(name) + "' does not name a file inside the output folder";
            return false;
        }
        if (!relativePath.empty()) relativePath += '/';
        relativePath += *utf8;
    }
    return true;
}

std::string ShownName(const std::string& name) { return Cp932ToUtf8(name); }
