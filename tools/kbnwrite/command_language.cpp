/*
 * Turns the text of a definition file into a CommandLanguage and finds commands and arguments in
 * it by name. ParseCommandLanguage cuts the text into lines and hands them to one Parser, which
 * remembers the current section and appends to the output. Slots, argument ids and error codes are
 * positions in vectors, so the order of the lines is the numbering. Finish then checks the totals.
 * BuiltinCommandLanguage runs the same parser once over the embedded text and shares the result.
 */
#include "command_language.h"

#include <charconv>
#include <mutex>

#include "common/kbn_layout.h"

// The bytes of tools/commands.def, embedded at build time.
extern const unsigned char kCommandDefinitionText[];
// The array is declared without a bound, so sizeof cannot give its length here and the size has to
// come as a symbol of its own.
extern const size_t kCommandDefinitionTextSize;

namespace kbnwrite {

namespace {

enum class Section { None, Commands, RuntimeErrors, KeyMap };

// Dropping '\r' as well lets files with CRLF line ends parse, since lines are split at '\n' alone.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    // With no blank left, end is npos and the word is the whole rest. On an empty rest the word is
    // empty, which the callers treat as a missing field.
    size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : s.substr(end);
    return word;
}

// The whole word must be a decimal number that fits an int: "12x", "+5" and an overflowing value
// fail. "-1" passes, so callers check the lower bound themselves.
bool ParseNumber(std::string_view word, int& out) {
    if (word.empty()) return false;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size();
}

bool ParseKind(std::string_view word, uint8_t& kind) {
    if (word == "num") kind = kbn::kValueNumeric;
    else if (word == "str") kind = kbn::kValueString;
    else if (word == "raw") kind = kbn::kValueRaw;
    else if (word == "none") kind = kValueUnevaluated;
    else return false;
    return true;
}

// Cuts at the first '#' wherever it stands; there is no quoting, so command, argument and key
// names cannot contain one.
std::string_view StripComment(std::string_view line) {
    size_t hash = line.find('#');
    return hash == std::string_view::npos ? line : line.substr(0, hash);
}

class Parser {
public:
    explicit Parser(CommandLanguage& out) : mOut(out) {}

    bool Line(std::string_view raw, std::string& error) {
        // Taken from the raw line because Trim removes the blanks, and indentation is all that
        // tells an argument from a command.
        bool indented = !raw.empty() && (raw.front() == ' ' || raw.front() == '\t');
        // Runtime error texts may contain '#', so nothing is cut from them; the test below still
        // skips a line that starts with one.
        std::string_view line = Trim(mSection == Section::RuntimeErrors ? raw : StripComment(raw));
        if (line.empty() || line.front() == '#') return true;
        if (line.front() == '[') return SectionHeader(line, error);
        switch (mSection) {
            case Section::Commands: return indented ? Argument(line, error) : Command(line, error);
            case Section::RuntimeErrors: return RuntimeError(line, error);
            case Section::KeyMap: return Key(line, error);
            case Section::None: break;
        }
        error = "text before the first section";
        return false;
    }

    // Command and RuntimeError refuse gaps and repeats, so comparing the counts is enough to prove
    // that each number is present. The key map has no required size.
    bool Finish(std::string& error) {
        if (mOut.mCommands.size() != kbn::kCommandSlotCount) {
            error = "the commands do not cover slots 0..118";
            return false;
        }
        if (mOut.mRuntimeErrorTexts.size() != kbn::kRuntimeErrorTextCount) {
            error = "there must be 37 runtime error texts";
            return false;
        }
        return true;
    }

private:
    bool SectionHeader(std::string_view line, std::string& error) {
        // A section may be opened again later; its entries then go on from where they stopped.
        if (line == "[commands]") mSection = Section::Commands;
        else if (line == "[runtime_errors]") mSection = Section::RuntimeErrors;
        else if (line == "[keymap]") mSection = Section::KeyMap;
        else {
            error = "unknown section " + std::string(line);
            return false;
        }
        return true;
    }

    bool Command(std::string_view line, std::string& error) {
        int slot = 0;
        std::string_view slotWord = NextWord(line);
        std::string_view name = NextWord(line);
        if (!ParseNumber(slotWord, slot) || name.empty() || !Trim(line).empty()) {
            error = "expected \"SLOT NAME\"";
            return false;
        }
        // After slots 0 and 1 only "2" is accepted, which keeps the vector index equal to the
        // slot.
        if (slot != static_cast<int>(mOut.mCommands.size())) {
            error = "slot " + std::string(slotWord) + " out of order";
            return false;
        }
        mOut.mCommands.push_back({std::string(name), {}});
        return true;
    }

    // Adds to the command read last; the new argument's id is its position in that command's list.
    bool Argument(std::string_view line, std::string& error) {
        if (mOut.mCommands.empty()) {
            error = "an argument before the first command";
            return false;
        }
        std::string_view name = NextWord(line);
        uint8_t kind = 0;
        int range = 0;
        // Each NextWord call consumes a word, so the order of these tests is the order of the
        // fields. The range is checked before it is narrowed to a byte below.
        if (!ParseKind(NextWord(line), kind) || !ParseNumber(NextWord(line), range) || range < 0 ||
            range >= kbn::kRangeCodeCount || !Trim(line).empty()) {
            error = "expected \"NAME num|str|raw|none RANGE\" with a range code 0..28";
            return false;
        }
        // "NAME{a..b}" stands for NAMEa .. NAMEb.
        int first = 0, last = -1;
        std::string base(name);
        size_t brace = name.find('{');
        if (brace != std::string_view::npos) {
            std::string_view repeat = name.substr(brace + 1);
            size_t dots = repeat.find("..");
            // For "I{1..16}" repeat is "1..16}" (6 characters) and dots is 1, so first comes from
            // "1" and last from the 6 - 1 - 3 = 2 characters at index 3, "16".
            if (repeat.empty() || repeat.back() != '}' || dots == std::string_view::npos ||
                !ParseNumber(repeat.substr(0, dots), first) ||
                !ParseNumber(repeat.substr(dots + 2, repeat.size() - dots - 3), last) || last < first) {
                error = "a repeat must read NAME{first..last}";
                return false;
            }
            base = std::string(name.substr(0, brace));
        }
        auto& args = mOut.mCommands.back().mArgs;
        // A "-" takes up an id without a name, so the arguments after it keep their ids. "-{1..3}"
        // reserves three such ids.
        auto add = [&](std::string argName) {
            args.push_back({argName == "-" ? std::string() : std::move(argName), kind, static_cast<uint8_t>(range)});
        };
        if (brace == std::string_view::npos) add(base);
        // For a plain name first and last are still 0 and -1, so this loop does not run.
        for (int i = first; i <= last; ++i) add(base == "-" ? base : base + std::to_string(i));
        // The command table file stores the argument count in one byte.
        if (args.size() > 255) {
            error = "more than 255 arguments";
            return false;
        }
        return true;
    }

    bool RuntimeError(std::string_view line, std::string& error) {
        int code = 0;
        std::string_view codeWord = NextWord(line);
        if (!ParseNumber(codeWord, code) || code != static_cast<int>(mOut.mRuntimeErrorTexts.size())) {
            error = "runtime error texts must be numbered 0, 1, 2, ...";
            return false;
        }
        // The text is the rest of the line with its inner blanks kept; a line with only the code
        // gives an empty text.
        mOut.mRuntimeErrorTexts.emplace_back(Trim(line));
        return true;
    }

    bool Key(std::string_view line, std::string& error) {
        int key = 0, slot = 0;
        bool ok = ParseNumber(NextWord(line), key) && ParseNumber(NextWord(line), slot);
        std::string_view name = NextWord(line);
        if (!ok || key < 0 || key > 255 || slot < 0 || slot > 255 || name.empty() || !Trim(line).empty()) {
            error = "expected \"KEY SLOT NAME\" with numbers 0..255";
            return false;
        }
        mOut.mKeyMap[static_cast<size_t>(key)] = static_cast<uint8_t>(slot);
        mOut.mKeyNames.push_back({static_cast<uint8_t>(key), std::string(name)});
        return true;
    }

    CommandLanguage& mOut;
    Section mSection = Section::None;
};

}  // namespace

// Starts from an empty language; after a failure out holds what was read before the mistake.
// Messages from Finish carry no line number, as they concern the whole file.
bool ParseCommandLanguage(std::string_view text, CommandLanguage& out, std::string& error) {
    out = CommandLanguage{};
    // Keys that the key map section does not list keep the value 255, not the 0 of the struct's
    // default.
    out.mKeyMap.fill(255);
    Parser parser(out);
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!parser.Line(line, error)) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    return parser.Finish(error);
}

// call_once lets several threads ask first at the same time. The object is never deleted, so the
// reference stays valid until the process ends.
const CommandLanguage& BuiltinCommandLanguage() {
    static std::once_flag once;
    static CommandLanguage* language = nullptr;
    std::call_once(once, [] {
        language = new CommandLanguage;
        std::string error;
        // The embedded file is checked by the build's own tests; a broken one leaves no commands.
        if (!ParseCommandLanguage({reinterpret_cast<const char*>(kCommandDefinitionText), kCommandDefinitionTextSize}, *language, error))
            *language = CommandLanguage{};
    });
    return *language;
}

// Compares exactly, including case, and returns the lowest slot if a name occurs twice.
int FindCommand(const CommandLanguage& language, std::string_view name) {
    for (size_t i = 0; i < language.mCommands.size(); ++i)
        if (language.mCommands[i].mName == name) return static_cast<int>(i);
    return -1;
}

int FindArgument(const CommandDefinition& command, std::string_view name) {
    // Unused ids are stored with empty names, so without this test an empty name would find the
    // first of them.
    if (name.empty()) return -1;
    for (size_t i = 0; i < command.mArgs.size(); ++i)
        if (command.mArgs[i].mName == name) return static_cast<int>(i);
    return -1;
}

}  // namespace kbnwrite
