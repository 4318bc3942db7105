// docs/commands.md names every command slot and every argument of tools/commands.def, with the
// argument's id, kind and range code as the command table has them.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "common/kbn_layout.h"
#include "kbnwrite/command_language.h"

using namespace kbnwrite;

namespace {

std::string ReadFile(const char* path) {
    // Binary mode keeps the line ends as they are in the file; the heading checks below count on
    // plain line feeds. A file that cannot be opened gives an empty text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* KindName(uint8_t kind) {
    switch (kind) {
        case kbn::kValueNumeric: return "num";
        case kbn::kValueString: return "str";
        case kbn::kValueRaw: return "raw";
        // Takes in kValueUnevaluated, the kind of IF's ELSE and LOOP's END.
        default: return "none";
    }
}

struct Row {
    // The ids are inclusive. A row for one argument has the same id and name at both ends, and
    // mRange is the bare code, empty when there is none.
    size_t mFirst, mLast;
    std::string mFirstName, mLastName, mKind, mRange;
};

// The argument rows of each command's section: "| 3..18 | `I1` .. `I16` | num | 12: 0..256 | ...".
std::vector<std::vector<Row>> RowsBySlot(const std::string& page, size_t slots) {
    std::vector<std::vector<Row>> rows(slots);
    static const std::regex heading(R"(^### (\d+) `([A-Z0-9_]+)`$)");
    static const std::regex row(R"(^\| (\d+)(?:\.\.(\d+))? \| `([A-Z0-9_]+)`(?: \.\. `([A-Z0-9_]+)`)? \| (\w+) \| ([^|]*) \|)");
    std::istringstream in(page);
    std::string line;
    // The value slots means that no heading has been seen, so table rows in the page's
    // introduction are passed over.
    size_t slot = slots;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, heading)) slot = std::stoul(m[1]);
        // A search and not a match, because further columns may follow the range. The pattern is
        // still tied to the start of the line.
        if (slot < slots && std::regex_search(line, m, row)) {
            size_t first = std::stoul(m[1]);
            size_t last = m[2].matched ? std::stoul(m[2]) : first;
            std::string range = m[6];
            // "12: 0..256" becomes "12". Without a colon find returns npos and the whole cell is
            // kept.
            range = range.substr(0, range.find(':'));
            while (!range.empty() && range.back() == ' ') range.pop_back();
            rows[slot].push_back({first, last, m[3], m[4].matched ? m[4].str() : m[3].str(), m[5], range});
        }
    }
    return rows;
}

}  // namespace

TEST(CommandsDoc, NamesEverySlotAndArgumentOfTheCommandTable) {
    CommandLanguage language;
    std::string error;
    ASSERT_TRUE(ParseCommandLanguage(ReadFile(KV_COMMANDS_DEF), language, error)) << error;
    std::string page = ReadFile(KV_COMMANDS_DOC);
    ASSERT_FALSE(page.empty());
    std::vector<std::vector<Row>> rows = RowsBySlot(page, language.mCommands.size());
    for (size_t slot = 0; slot < language.mCommands.size(); ++slot) {
        const CommandDefinition& command = language.mCommands[slot];
        SCOPED_TRACE(command.mName);
        // The line feeds on both sides make this the complete heading line, with slot and name
        // together.
        EXPECT_NE(page.find("\n### " + std::to_string(slot) + " `" + command.mName + "`\n"), std::string::npos);
        for (size_t id = 0; id < command.mArgs.size(); ++id) {
            const ArgumentDefinition& arg = command.mArgs[id];
            // Nameless arguments keep their id but need no row.
            if (arg.mName.empty()) continue;
            const Row* covering = nullptr;
            for (const Row& r : rows[slot])
                if (r.mFirst <= id && id <= r.mLast) covering = &r;
            // Has to be an ASSERT, since the checks below read through the pointer.
            ASSERT_NE(covering, nullptr) << arg.mName << " (id " << id << ") is not in the page";
            EXPECT_EQ(covering->mFirstName, command.mArgs[covering->mFirst].mName);
            EXPECT_EQ(covering->mLastName, command.mArgs[covering->mLast].mName);
            EXPECT_EQ(covering->mKind, KindName(arg.mKind)) << arg.mName;
            // Code 0, no range check, must appear as an empty cell.
            EXPECT_EQ(covering->mRange, arg.mRange == 0 ? "" : std::to_string(arg.mRange)) << arg.mName;
        }
    }
}
