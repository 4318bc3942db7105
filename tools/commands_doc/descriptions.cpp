/*
 * Turns the text of command notes into CommandNote records in a single pass over its lines. A line
 * starting with == opens a block, and the lines below it add to that block until the next one.
 * Besides the blocks read so far, ParseDescriptions remembers only whether an example is open, so
 * the order of its tests decides what a line is. The first error ends the pass with its line
 * number in the message.
 */
#include "descriptions.h"

#include <charconv>
#include <sstream>

namespace {

std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r"), end = s.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : s.substr(begin, end - begin + 1);
}

// "NAME{a..b}" to NAMEa .. NAMEb; a plain name to itself; nothing when the run is malformed.
std::vector<std::string> Expand(const std::string& key) {
    size_t open = key.find('{');
    if (open == std::string::npos) return {key};
    size_t dots = key.find("..", open), close = key.find('}', open);
    if (dots == std::string::npos || close == std::string::npos || close + 1 != key.size()) return {};
    int first = 0, last = 0;
    auto a = std::from_chars(key.data() + open + 1, key.data() + dots, first);
    auto b = std::from_chars(key.data() + dots + 2, key.data() + close, last);
    // from_chars stops at the first character it cannot read, so both numbers must reach their end
    // mark: ARG{1..3} gives ARG1, ARG2 and ARG3, while ARG{1x..3} and ARG{3..1} give nothing.
    if (a.ec != std::errc() || b.ec != std::errc() || a.ptr != key.data() + dots || b.ptr != key.data() + close ||
        first > last)
        return {};
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(key.substr(0, open) + std::to_string(i));
    return names;
}

}  // namespace

bool ParseDescriptions(const std::string& text, std::vector<CommandNote>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    bool inExample = false;
    auto fail = [&](const std::string& message) {
        error = std::to_string(line) + ": " + message;
        return false;
    };
    while (std::getline(in, raw)) {
        ++line;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Tested before the example branch, so a new block also ends an example that has no blank
        // line after it.
        if (raw.rfind("==", 0) == 0) {
            CommandNote note;
            note.mLine = line;
            std::istringstream names(raw.substr(2));
            for (std::string name; names >> name;) note.mCommands.push_back(name);
            if (note.mCommands.empty()) return fail("a block names its commands: == NAME [NAME ...]");
            out.push_back(std::move(note));
            inExample = false;
            continue;
        }
        // Example lines are kept whole, with their indent, and a # in them starts no comment.
        if (inExample) {
            if (Trim(raw).empty()) {
                inExample = false;
                continue;
            }
            out.back().mExample.push_back(raw);
            continue;
        }
        if (raw.rfind("#", 0) == 0) continue;
        if (Trim(raw).empty()) {
            // The blank line adds one newline and the next text line another, so paragraphs stay
            // apart by an empty line.
            if (!out.empty() && out.back().mArguments.empty() && !out.back().mText.empty()) out.back().mText += "\n";
            continue;
        }
        if (out.empty()) return fail("text before the first block (== NAME)");
        CommandNote& note = out.back();
        if (raw == "example:") {
            inExample = true;
            continue;
        }
        if (raw.rfind("- ", 0) == 0) {
            size_t colon = raw.find(": ");
            if (colon == std::string::npos) return fail("an argument is written - NAME: text");
            ArgumentNote argument;
            argument.mKey = raw.substr(2, colon - 2);
            argument.mNames = Expand(argument.mKey);
            argument.mText = Trim(raw.substr(colon + 2));
            argument.mLine = line;
            if (argument.mNames.empty()) return fail("a run of arguments is written NAME{a..b}");
            note.mArguments.push_back(std::move(argument));
            continue;
        }
        // Blank lines are gone by now, so raw[0] exists. Before the first argument an indented
        // line counts as command text.
        if ((raw[0] == ' ' || raw[0] == '\t') && !note.mArguments.empty()) {
            note.mArguments.back().mText += " " + Trim(raw);
            continue;
        }
        if (!note.mArguments.empty()) return fail("the command's text comes before its arguments");
        note.mText += (note.mText.empty() ? "" : "\n") + raw;
    }
    return true;
}
