#pragma once
// Splits a source text into logical lines: a line whose last token is "," (outside strings and
// comments) continues on the next one, and the joined line keeps the number of its first
// physical line.

#include <string>
#include <string_view>
#include <vector>

namespace ksasm {

struct SourceLine {
    int mNumber = 0;    // 1-based line number of the first physical line
    std::string mText;  // UTF-8, without the line break
};

std::vector<SourceLine> SplitSourceLines(std::string_view text);

}  // namespace ksasm
