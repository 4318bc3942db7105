#include "script/command_table.h"

#include <gtest/gtest.h>

#include "kbn_fixture.h"
#include "script/command_handlers.h"
#include "script/state.h"

namespace {

class CommandTableTest : public ScriptFixture {};

TEST_F(CommandTableTest, EntriesTextsAndKeyMap) {
    Bytes keys(256, 0);
    keys[65] = 90;
    keys[128] = 7;
    std::vector<CommandTableSpec> commands = {
        {"FIRST", {}},
        {"SECOND", {{"", 1, 0}, {"X", 0, 24}}},
        {"THIRD", {{"Y", 2, 3}}},
    };
    ASSERT_EQ(ParseCommandTable(CommandTableFile(commands, keys)), 0);
    EXPECT_EQ(CommandName(0), "FIRST");
    EXPECT_EQ(CommandName(1), "SECOND");
    EXPECT_EQ(ArgumentName(1, 0), "");
    ASSERT_NE(FindArgumentDescriptor(1, 1), nullptr);
    EXPECT_EQ(FindArgumentDescriptor(1, 1)->mRange, 24);
    EXPECT_EQ(FindArgumentDescriptor(2, 0)->mKind, 2);
    // THIRD has one argument and the table three commands, so both lookups go one past the end and
    // must give null.
    EXPECT_EQ(FindArgumentDescriptor(2, 1), nullptr);
    EXPECT_EQ(FindArgumentDescriptor(3, 0), nullptr);
    EXPECT_EQ(CommandName(200), "");
    // The file holds 37 texts, 0 to 36.
    EXPECT_EQ(RuntimeErrorText(36), "errno 36");
    EXPECT_EQ(RuntimeErrorText(37), "");
    EXPECT_EQ(KeyMapSlot(65), 90);
    EXPECT_EQ(KeyMapSlot(128), 7);
}

TEST_F(CommandTableTest, DamagedFilesAreRefused) {
    Bytes good = CommandTableFile(StandardCommands());
    std::vector<Bytes> damaged = {
        Bytes(good.begin(), good.begin() + 12),  // no room for the count's entries
        Bytes(good.begin(), good.end() - 1),     // key map one byte short
        Bytes(good.begin(), good.begin() + 40),  // cut inside an entry
    };
    Bytes huge = good;
    // The count is little-endian at bytes 8 to 11, so this sets its highest byte: 119 becomes
    // 0x7F000077.
    huge[11] = 0x7F;  // a count far beyond the file
    damaged.push_back(huge);
    for (const Bytes& file : damaged) {
        EXPECT_EQ(ParseCommandTable(file), -1);
        // Reports also empties the list, so each file is judged by its own report.
        EXPECT_EQ(Reports(), std::vector<int32_t>{901040});
    }
}

TEST_F(CommandTableTest, HandlerTableDefaults) {
    ResetCommandHandlers();
    for (uint32_t slot : {0u, 17u, 20u, 30u, 42u, 60u, 83u, 111u, 113u, 115u, 118u, 119u, 255u})
        EXPECT_EQ(CommandHandlerOf(slot), &DefaultCommandHandler) << slot;
    SetCommandHandler(7, &NoOperationCommand);
    EXPECT_EQ(CommandHandlerOf(7), &NoOperationCommand);
    SetCommandHandler(7, nullptr);
    EXPECT_EQ(CommandHandlerOf(7), &DefaultCommandHandler);
    EXPECT_EQ(DefaultCommandHandler(), -1);
    EXPECT_EQ(Reports(), std::vector<int32_t>{900050});
}

}  // namespace
