#include "source_lines.h"

namespace ksasm {

namespace {

// The line without a "//" comment that starts outside a string.
std::string_view WithoutComment(std::string_view line) {
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            return line.substr(0, i);
        }
    }
    return line;
}

bool EndsWithComma(std::string_view line) {
    line = WithoutComment(line);
    size_t last = line.find_last_not_of(" \t\r");
    return last != std::string_view::npos && line[last] == ',';
}

bool IsMessageLine(std::string_view line) {
    size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '>';
}

}  // namespace

std::vector<SourceLine> SplitSourceLines(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    bool continuing = false;
    // A UTF-8 byte order mark at the start is not part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (continuing) {
            lines.back().mText += ' ';
            lines.back().mText += line;
        } else {
            lines.push_back({number, std::string(line)});
        }
        // Message text lines are taken as they stand and never continue.
        std::string& joined = lines.back().mText;
        continuing = !IsMessageLine(joined) && EndsWithComma(joined);
        if (continuing) joined = std::string(WithoutComment(joined));
    }
    return lines;
}

}  // namespace ksasm
