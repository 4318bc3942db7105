/*
 * Holds the command table built into the tools against fixed expectations: which name sits in
 * which slot, and which id, kind and range code an argument has. Slots and ids are positions in
 * mCommands and in a command's mArgs, so an entry added or removed in the middle renumbers what
 * follows it, and the tables of cases catch that. ArgId and Arg turn names into these positions
 * for the tests. The other tests cover the runtime error texts, the key map with the include
 * file's key variables, and the errors ParseCommandLanguage reports for faulty text.
 */
#include "kbnwrite/command_language.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "ksasm/assembler.h"

using namespace kbnwrite;
using namespace ksasm;

namespace {

const CommandLanguage& Language() { return BuiltinCommandLanguage(); }

int ArgId(std::string_view command, std::string_view arg) {
    int slot = FindCommand(Language(), command);
    // -2 stands for a command that is not found; for a known command FindArgument's own result is
    // passed on. The test of the ids takes a negative result as not found.
    return slot < 0 ? -2 : FindArgument(Language().mCommands[static_cast<size_t>(slot)], arg);
}

const ArgumentDefinition& Arg(std::string_view command, std::string_view arg) {
    int slot = FindCommand(Language(), command);
    // Both lookups go through at(): a negative slot or id turns into a huge size_t, so an unknown
    // name throws std::out_of_range and ends the test. Ask ArgId first where the test should carry
    // on.
    return Language().mCommands.at(static_cast<size_t>(slot)).mArgs.at(static_cast<size_t>(ArgId(command, arg)));
}

}  // namespace

TEST(CommandLanguage, EverySlotIsDescribedWithValidDescriptors) {
    ASSERT_EQ(Language().mCommands.size(), kbn::kCommandSlotCount);
    std::set<std::string> commandNames;
    for (const CommandDefinition& command : Language().mCommands) {
        EXPECT_TRUE(commandNames.insert(command.mName).second) << command.mName;
        // A compiled script keeps the argument count and the argument id in one byte each, so both
        // have to fit.
        EXPECT_LE(command.mArgs.size(), 255u);
        std::set<std::string> argNames;
        for (const ArgumentDefinition& arg : command.mArgs) {
            EXPECT_LE(arg.mKind, kValueUnevaluated) << command.mName << " " << arg.mName;
            EXPECT_LT(arg.mRange, kbn::kRangeCodeCount) << command.mName << " " << arg.mName;
            // Range checks read the integer value, which only numeric arguments have.
            if (arg.mKind != kbn::kValueNumeric) {
                EXPECT_EQ(arg.mRange, 0) << command.mName << " " << arg.mName;
            }
            // A nameless argument still takes up an id. Several in one command may share the empty
            // name, so they stay out of the duplicate check.
            if (!arg.mName.empty()) {
                EXPECT_TRUE(argNames.insert(arg.mName).second) << command.mName << " " << arg.mName;
            }
        }
    }
}

TEST(CommandLanguage, CommandsSitInTheirFixedSlots) {
    // A compiled command carries its slot number and not its name, so a command that moves to
    // another slot changes what existing compiled scripts do.
    const std::pair<int, const char*> slots[] = {
        {0, "ARGS_ONLY_0"}, {1, "LAYER_SET"},   {2, "LAYER_DRAW"},  {11, "ELSE"},        {14, "END_PROGRAM"},
        {15, "OPTION_FLAGS"}, {43, "GOTO"},     {44, "GOSUB"},      {45, "IF"},          {46, "BRANCH_END"},
        {49, "IF_END"},     {54, "LET"},        {56, "LOOP"},       {59, "LOOP_END"},    {77, "RETURN"},
        {79, "MESSAGE_END"}, {87, "SOUND"},     {93, "THREAD_START"}, {102, "WAIT"},     {106, "MESSAGE_TEXT"},
        {110, "MESSAGE_VALUE"}, {114, "ENGINE_SERVICE"},
    };
    for (const auto& [slot, name] : slots) EXPECT_EQ(Language().mCommands.at(static_cast<size_t>(slot)).mName, name);
    // The default-handler slots take nothing.
    for (int slot : {17, 18, 19, 20, 30, 36, 42, 60, 83, 111, 113, 115, 118}) {
        EXPECT_EQ(Language().mCommands.at(static_cast<size_t>(slot)).mName, "UNUSED_" + std::to_string(slot));
        EXPECT_TRUE(Language().mCommands.at(static_cast<size_t>(slot)).mArgs.empty());
    }
}

TEST(CommandLanguage, ArgumentIdsFollowTheCommandDescriptions) {
    struct Case {
        const char* mCommand;
        const char* mArg;
        int mId;
        uint8_t mKind;
        uint8_t mRange;
    };
    // GOSUB has its label at id 0, so I1 to I16 take 1 to 16, R1 follows at 17 and S16 ends at 48.
    // RETURN has no label, and the same groups start one lower, at 0, 16 and 32.
    const Case cases[] = {
        {"LAYER_SET", "PATH", 0, kbn::kValueString, 0},       {"LAYER_SET", "ALPHA", 3, kbn::kValueNumeric, 12},
        {"LAYER_SET", "FILE", 33, kbn::kValueString, 0},      {"LAYER_SET", "RULE", 38, kbn::kValueString, 0},
        {"LAYER_SET", "BLEND", 41, kbn::kValueNumeric, 11},   {"LAYER_SET", "USER_B", 44, kbn::kValueNumeric, 0},
        {"LAYER_DRAW", "VALUE", 9, kbn::kValueRaw, 0},        {"LAYER_DRAW", "FONT", 62, kbn::kValueNumeric, 0},
        {"LAYER_DRAW", "GPU_RENDER", 69, kbn::kValueNumeric, 0}, {"LAYER_GET", "TARGET", 30, kbn::kValueNumeric, 0},
        {"MESSAGE_BOX", "INITIAL", 9, kbn::kValueString, 0},  {"MESSAGE_BOX", "DEFAULT", 18, kbn::kValueNumeric, 6},
        {"MESSAGE_BOX", "SKIP", 20, kbn::kValueNumeric, 0},   {"OPTION_FLAGS", "FLAG1", 2, kbn::kValueNumeric, 0},
        {"OPTION_FLAGS", "FLAG119", 120, kbn::kValueNumeric, 0}, {"TEXT_GET", "TARGET", 18, kbn::kValueNumeric, 0},
        {"GOTO", "LABEL", 0, kbn::kValueRaw, 0},              {"GOSUB", "LABEL", 0, kbn::kValueString, 0},
        {"GOSUB", "I1", 1, kbn::kValueNumeric, 0},            {"GOSUB", "I16", 16, kbn::kValueNumeric, 0},
        {"GOSUB", "R1", 17, kbn::kValueRaw, 0},               {"GOSUB", "S16", 48, kbn::kValueString, 0},
        {"IF", "ELSE", 1, kValueUnevaluated, 0},              {"LOOP", "END", 1, kValueUnevaluated, 0},
        {"SAVE_WRITE", "DNO", 1, kbn::kValueNumeric, 16},     {"SAVE_WRITE", "STR_CAT4", 16, kbn::kValueNumeric, 0},
        {"MATH", "CRC32", 21, kbn::kValueNumeric, 0},         {"MODEL_SET", "STATE", 23, kbn::kValueString, 0},
        {"RETURN", "I1", 0, kbn::kValueNumeric, 0},           {"RETURN", "R1", 16, kbn::kValueRaw, 0},
        {"RETURN", "S1", 32, kbn::kValueString, 0},           {"SOUND", "PAN", 11, kbn::kValueNumeric, 14},
        {"SOUND_GET", "TARGET", 23, kbn::kValueNumeric, 0},   {"THREAD_START", "LABEL", 34, kbn::kValueString, 0},
        {"THREAD_START", "STATE", 35, kbn::kValueString, 0},  {"THREAD_START", "AGAIN", 37, kbn::kValueNumeric, 0},
        {"THREAD_GET", "STATE", 19, kbn::kValueNumeric, 0},   {"MESSAGE_SET", "END_CLICK", 19, kbn::kValueNumeric, 0},
        {"MESSAGE_GET", "TARGET", 8, kbn::kValueNumeric, 0},  {"ARRAY", "RESET_STR4", 28, kbn::kValueNumeric, 0},
        {"VAR_INFO", "FIND_REAL", 16, kbn::kValueRaw, 0},     {"VAR_INFO", "FROM", 18, kbn::kValueNumeric, 0},
        {"WINDOW_SET", "WINDOW", 0, kbn::kValueNumeric, 28},  {"WINDOW_SET", "RESIZABLE", 25, kbn::kValueNumeric, 0},
        {"WINDOW_GET", "MINIMIZED", 17, kbn::kValueNumeric, 0}, {"MESSAGE_TEXT", "TEXT", 0, kbn::kValueRaw, 0},
        {"MESSAGE_VALUE", "VALUE", 0, kbn::kValueRaw, 0},     {"ENGINE_SERVICE", "TEXT", 22, kbn::kValueString, 0},
        {"INT_DIM", "VAR", 0, kbn::kValueRaw, 0},             {"LET", "VALUE", 1, kbn::kValueRaw, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ArgId(c.mCommand, c.mArg), c.mId) << c.mCommand << " " << c.mArg;
        // The wrong id has been reported above; going on would make Arg throw and cut off the
        // remaining cases.
        if (ArgId(c.mCommand, c.mArg) < 0) continue;
        EXPECT_EQ(Arg(c.mCommand, c.mArg).mKind, c.mKind) << c.mCommand << " " << c.mArg;
        EXPECT_EQ(Arg(c.mCommand, c.mArg).mRange, c.mRange) << c.mCommand << " " << c.mArg;
    }
    // The arguments-only command 0 checks with range code k at argument id k.
    for (int code = 1; code < kbn::kRangeCodeCount; ++code)
        EXPECT_EQ(Arg("ARGS_ONLY_0", "RANGE" + std::to_string(code)).mRange, code);
}

TEST(CommandLanguage, RuntimeErrorTextsAndKeyMap) {
    ASSERT_EQ(Language().mRuntimeErrorTexts.size(), kbn::kRuntimeErrorTextCount);
    for (const std::string& text : Language().mRuntimeErrorTexts) {
        EXPECT_FALSE(text.empty());
        // The strict conversion gives no value for a text with a character that CP932 lacks, so
        // such a text fails here.
        EXPECT_TRUE(Utf8ToCp932Strict(text).has_value()) << text;
    }
    // The index is the key number scripts use and the value a Windows virtual-key code, where a
    // letter equals its capital in ASCII. 255 marks a number without a key, as from 125 upwards.
    const auto& map = Language().mKeyMap;
    EXPECT_EQ(map[0], 0);    // any key
    EXPECT_EQ(map[1], 1);    // left button
    EXPECT_EQ(map[10], 13);  // enter
    EXPECT_EQ(map[39], 'A');
    EXPECT_EQ(map[81], 112);  // F1
    for (size_t key = 125; key < 256; ++key) EXPECT_EQ(map[key], 255) << key;

    // The include file's key variables follow the map: KEY_x is number 147 + key of x.
    std::string include;
    ASSERT_TRUE(FindBuiltinInclude("system.kss", include));
    for (const KeyName& key : Language().mKeyNames) {
        // Key 39, the letter A, gives variable 147 + 39 = 186. The line feed at the end keeps a
        // short key name from matching the start of a longer one.
        std::string line = "sysvar " + std::to_string(147 + key.mKey) + " int KEY_" + key.mName + "\n";
        EXPECT_NE(include.find(line), std::string::npos) << line;
    }
}

TEST(CommandLanguage, DefinitionMistakesNameTheirLine) {
    // Slots must be written from 0 upwards without a gap, which "1 A" as the first command breaks.
    // Range code 29 is too high, "text" is not a kind, {3..1} counts down, and 256 lies just past
    // 255. The last text has no faulty line; it fails because it ends before the slots are
    // covered, so no line number is expected.
    const std::pair<const char*, const char*> cases[] = {
        {"0 A\n", "line 1: text before the first section"},
        {"[commands]\n1 A\n", "line 2: slot 1 out of order"},
        {"[commands]\n0 A\n  X num 29\n", "line 3: expected"},
        {"[commands]\n0 A\n  X text 0\n", "line 3: expected"},
        {"[commands]\n  X num 0\n", "line 2: an argument before the first command"},
        {"[commands]\n0 A\n  X{3..1} num 0\n", "line 3: a repeat"},
        {"[keymap]\n0 256 X\n", "line 2: expected"},
        {"[other]\n", "line 1: unknown section"},
        {"[commands]\n0 A\n", "do not cover slots"},
    };
    for (const auto& [text, message] : cases) {
        // A new object for each text keeps what a failed parse left behind out of the next case.
        CommandLanguage language;
        std::string error;
        EXPECT_FALSE(ParseCommandLanguage(text, language, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
    }
}
