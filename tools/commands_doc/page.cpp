#include "page.h"

#include <map>
#include <set>

#include "common/kbn_layout.h"

namespace {

struct RangeCode {
    int mCode;
    const char* mAllowed;
    const char* mError;
};

constexpr RangeCode kRangeCodes[] = {
    {0, "anything", "-"},
    {1, "0 or more", "101010"},
    {2, "1 or more", "101010"},
    {3, "0..1", "101000"},
    {4, "0..2", "101000"},
    {5, "0..3", "101000"},
    {6, "1..3", "101000"},
    {7, "0..4", "101000"},
    {8, "0..8", "101000"},
    {9, "1..8", "101000"},
    {10, "0..15", "101000"},
    {11, "0..18", "101000"},
    {12, "0..256", "101000"},
    {13, "1..256", "101000"},
    {14, "0..512", "101000"},
    {15, "0..1024", "101000"},
    {16, "1..1024", "101000"},
    {17, "128..1024", "101000"},
    {18, "0..2048", "101000"},
    {19, "1..2048", "101000"},
    {20, "0..8192", "101000"},
    {21, "1..8192", "101000"},
    {22, "16..8192", "101000"},
    {23, "128..8192", "101000"},
    {24, "-1, or a colour 0..0xFFFFFF", "101020"},
    {25, "a colour 0..0xFFFFFF", "101030"},
    {26, "0..the screen width - 1", "101000"},
    {27, "0..the screen height - 1", "101000"},
    {28, "0..3", "101220 below, 101210 above"},
};

const char* KindName(uint8_t kind) {
    switch (kind) {
        case kbn::kValueNumeric: return "num";
        case kbn::kValueString: return "str";
        case kbn::kValueRaw: return "raw";
        default: return "none";
    }
}

std::string RangeText(uint8_t range) {
    if (range == 0) return "";
    for (const RangeCode& code : kRangeCodes)
        if (code.mCode == range) return std::to_string(range) + ": " + code.mAllowed;
    return std::to_string(range);
}

// A Markdown table cell: "|" escaped, on one line.
std::string Cell(std::string text) {
    std::string out;
    for (char c : text) out += c == '|' ? "\\|" : c == '\n' ? std::string(" ") : std::string(1, c);
    return out;
}

// The first sentence of a text (to a full stop followed by a blank, or the paragraph's end), for
// the index.
std::string Summary(const std::string& text) {
    std::string paragraph = text.substr(0, text.find("\n\n"));
    for (char& c : paragraph)
        if (c == '\n') c = ' ';
    size_t end = paragraph.find(". ");
    return Cell(end == std::string::npos ? paragraph : paragraph.substr(0, end + 1));
}

std::string Intro() {
    return R"(# The commands

This page is written by `commands-doc` from `tools/commands.def`, the command language the
assembler compiles against and writes into `ksbin\ksc.kbn`, and `tools/commands.descriptions`,
what each command and argument does. Do not edit it: change those two files and run
`cmake --build build --target commands_doc` (the test `e2e_commands_doc` fails while the page
is not what they give). docs/tools.md describes the language itself.

Every command slot 0..118 is listed with its name, what it does, its arguments and an example.
An argument's **id** is its place in the command's list (the id an argument record carries);
arguments are written by name in any order. Its **kind** says how the engine evaluates it:

| Kind | Meaning |
|---|---|
| `num` | evaluated to a 64-bit integer |
| `str` | evaluated to a text |
| `raw` | the expression is handed to the command unevaluated (a variable, a value of any type) |
| `none` | written by the assembler (the jump targets of IF, ELSE and LOOP), never in a script |

Its **range** is the bound check the engine applies to a numeric value before the command runs;
a value outside it stops the script with the error named here:

| Range code | Allowed values | Error |
|---|---|---|
)" + [] {
        std::string rows;
        for (const RangeCode& code : kRangeCodes)
            rows += "| " + std::to_string(code.mCode) + " | " + code.mAllowed + " | " + code.mError + " |\n";
        return rows;
    }() + R"(
Codes 3 to 27 compare the low 32 bits of the value; 26 and 27 take the game screen's size when
the command runs. A slot named `UNUSED_n` has no command: running it stops the script with error
900050. Statements of their own write IF, ELSE, BRANCH_END, IF_END, LOOP, LOOP_END, LET,
MESSAGE_TEXT and MESSAGE_END (docs/tools.md); they are listed here as the engine sees them.
)";
}

}  // namespace

bool WriteCommandPage(const kbnwrite::CommandLanguage& language, const std::vector<CommandNote>& notes,
                      std::string& page, std::vector<std::string>& errors) {
    errors.clear();
    std::map<std::string, const CommandNote*> noteOf;
    for (const CommandNote& note : notes)
        for (const std::string& name : note.mCommands) {
            if (kbnwrite::FindCommand(language, name) < 0)
                errors.push_back("line " + std::to_string(note.mLine) + ": no command is named " + name);
            if (noteOf.count(name)) errors.push_back("line " + std::to_string(note.mLine) + ": " + name + " is described twice");
            noteOf[name] = &note;
        }

    std::string index = "\n## Index\n\n| Slot | Command | What it does |\n|---|---|---|\n";
    std::string details = "\n## The commands by slot\n";
    for (size_t slot = 0; slot < language.mCommands.size(); ++slot) {
        const kbnwrite::CommandDefinition& command = language.mCommands[slot];
        auto found = noteOf.find(command.mName);
        if (found == noteOf.end()) {
            errors.push_back("slot " + std::to_string(slot) + " " + command.mName + " has no description");
            continue;
        }
        const CommandNote& note = *found->second;
        std::string anchor = "slot-" + std::to_string(slot);
        index += "| " + std::to_string(slot) + " | [`" + command.mName + "`](#" + anchor + ") | " + Summary(note.mText) +
                 " |\n";
        details += "\n<a id=\"" + anchor + "\"></a>\n### " + std::to_string(slot) + " `" + command.mName + "`\n\n" +
                   note.mText + "\n";

        // Each argument note covers the arguments it names; a run is one row.
        std::map<std::string, const ArgumentNote*> argumentNote;
        for (const ArgumentNote& argument : note.mArguments)
            for (const std::string& name : argument.mNames) {
                if (kbnwrite::FindArgument(command, name) < 0)
                    errors.push_back("line " + std::to_string(argument.mLine) + ": " + command.mName + " has no argument " +
                                     name);
                argumentNote[name] = &argument;
            }
        if (!command.mArgs.empty()) {
            details += "\n| Id | Argument | Kind | Range | Meaning |\n|---|---|---|---|---|\n";
            std::set<const ArgumentNote*> shown;
            for (size_t id = 0; id < command.mArgs.size(); ++id) {
                const kbnwrite::ArgumentDefinition& arg = command.mArgs[id];
                if (arg.mName.empty()) continue;
                auto described = argumentNote.find(arg.mName);
                if (described == argumentNote.end()) {
                    errors.push_back(command.mName + " " + arg.mName + " has no description");
                    continue;
                }
                const ArgumentNote* argument = described->second;
                // A run is one row when its arguments share kind and range, else a row each.
                bool oneRow = argument->mNames.size() > 1 && id + argument->mNames.size() <= command.mArgs.size();
                for (size_t k = id; oneRow && k < id + argument->mNames.size(); ++k)
                    oneRow = command.mArgs[k].mKind == arg.mKind && command.mArgs[k].mRange == arg.mRange;
                if (oneRow && !shown.insert(argument).second) continue;
                std::string ids = std::to_string(id), names = "`" + arg.mName + "`";
                if (oneRow) {
                    ids += ".." + std::to_string(id + argument->mNames.size() - 1);
                    names += " .. `" + argument->mNames.back() + "`";
                }
                details += "| " + ids + " | " + names + " | " + KindName(arg.mKind) + " | " + RangeText(arg.mRange) + " | " +
                           Cell(argument->mText) + " |\n";
            }
        }
        if (!note.mExample.empty()) {
            details += "\n```kss\n";
            for (const std::string& line : note.mExample) details += line + "\n";
            details += "```\n";
        }
    }
    page = Intro() + index + details;
    return errors.empty();
}
