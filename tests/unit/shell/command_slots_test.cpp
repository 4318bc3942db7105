// The engine's list of command slots against the command language the assembler writes: the
// same name in every slot, a handler for every command and none for the unused slots.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "script/command_handlers.h"
#include "script/state.h"
#include "shell/command_slots.h"

namespace {

// The slot names of the [commands] section, in slot order.
std::vector<std::string> DefinedNames() {
    std::ifstream in(KV_COMMANDS_DEF);
    std::vector<std::string> names;
    std::string line;
    bool inCommands = false;
    const std::regex block(R"(^(\d+) (\S+))");
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '[') inCommands = line == "[commands]";
        std::smatch m;
        if (inCommands && std::regex_search(line, m, block)) {
            EXPECT_EQ(std::stoul(m[1]), names.size()) << line;
            names.push_back(m[2]);
        }
    }
    return names;
}

TEST(CommandSlotsTest, NamesFollowTheCommandLanguage) {
    const std::vector<std::string> names = DefinedNames();
    ASSERT_EQ(names.size(), kCommandSlots.size());
    for (size_t slot = 0; slot < names.size(); ++slot) EXPECT_EQ(kCommandSlots[slot].mName, names[slot]) << slot;
}

TEST(CommandSlotsTest, UnusedSlotsAloneKeepTheDefaultHandler) {
    ResetScriptState();
    BindCommandSlots();
    for (uint32_t slot = 0; slot < kCommandSlots.size(); ++slot) {
        const std::string name = kCommandSlots[slot].mName;
        if (name.starts_with("UNUSED_")) {
            EXPECT_EQ(kCommandSlots[slot].mHandler, nullptr) << name;
        }
        EXPECT_EQ(CommandHandlerOf(slot) == &DefaultCommandHandler, kCommandSlots[slot].mHandler == nullptr) << name;
    }
    ResetScriptState();
}

}  // namespace
