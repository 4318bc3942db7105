/*
 * Assembles short script texts in memory and compares the warnings that come back with the
 * expected ones, in full or by their opening words. WarningsOf runs one assembly that has to
 * succeed, so the tests deal with scripts that are accepted and still warned about. The file name
 * check asks a callback whether the game folder holds a name, and a set of names stands in for the
 * folder. The last test builds a real temporary folder and checks that ListGameFiles returns names
 * in the form such a set uses.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ksasm/assembler.h"
#include "resource/pack_writer.h"

using namespace ksasm;

namespace {

// The warnings of a one-file project "t.kss" whose game folder holds `files`.
std::vector<std::string> WarningsOf(const std::string& text, const std::set<std::string>& files = {},
                                    bool checkFiles = false) {
    std::vector<SourceFile> sources{{"t.kss", "t.kss", text}};
    auto includes = [](const std::string&, const std::string& name, std::string& path, std::string& out) {
        path = name;
        return FindBuiltinInclude(name, out);
    };
    std::vector<std::string> warnings, errors;
    AssembleChecks checks;
    checks.mWarnings = &warnings;
    // The callback is set on request only; left empty, it turns the file name check off. It refers
    // to the caller's set, which lives until WarningsOf has returned.
    if (checkFiles) checks.mGameFiles = [&files](std::string_view name) { return files.count(std::string(name)) > 0; };
    CompiledData data;
    // A warning must not make the assembly fail, so an error here fails the test and shows its
    // text.
    EXPECT_TRUE(Assemble(sources, includes, data, errors, checks)) << (errors.empty() ? "" : errors[0]);
    return warnings;
}

}  // namespace

TEST(AssemblerWarnings, AScriptThatCanRunPastItsEnd) {
    struct Case {
        const char* mText;
        const char* mWarning;  // nullptr: none
    };
    const Case cases[] = {
        {"*SYSTEM_START\nWAIT PASSES=1\n", "t.kss:2: warning: the script can run past its last command"},
        {"*SYSTEM_START\nWAIT PASSES=1\nIF 1\n  END_PROGRAM\nEND\n", "t.kss:5: warning: the script can run past"},
        {"*SYSTEM_START\nLOOP 3\n  WAIT PASSES=1\nEND\n", "t.kss:4: warning: the script can run past"},
        {"*SYSTEM_START\nWAIT PASSES=1\nEND_PROGRAM\n", nullptr},
        {"*SYSTEM_START\nGOTO *SYSTEM_START\n", nullptr},
        {"*SYSTEM_START\nGOSUB *S\nEND_PROGRAM\n*S\nRETURN\n", nullptr},
        {"*SYSTEM_START\nTHREAD_END\n", nullptr},
        {"*SYSTEM_START\nLOOP\n  WAIT PASSES=1\nEND\n", nullptr},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings = WarningsOf(c.mText);
        if (c.mWarning == nullptr) {
            // The streamed part is evaluated on failure only, so warnings[0] is not touched while
            // the list is empty.
            EXPECT_TRUE(warnings.empty()) << c.mText << warnings[0];
        } else {
            ASSERT_EQ(warnings.size(), 1u) << c.mText;
            // rfind at position 0 tests for a prefix, which lets the table give just the start of
            // a message.
            EXPECT_EQ(warnings[0].rfind(c.mWarning, 0), 0u) << warnings[0];
        }
    }
    // A source of declarations only has no commands to run past.
    EXPECT_TRUE(WarningsOf("var int a\n*SYSTEM_START\nEND_PROGRAM\n").empty());
}

TEST(AssemblerWarnings, ATextWhereANumberBelongs) {
    std::vector<std::string> warnings = WarningsOf(
        "var str s\nvar int n\n*SYSTEM_START\n"
        "WAIT PASSES=\"3\"\n"               // a text constant
        "WAIT PASSES=s + \"1\"\n"           // a text expression
        "WAIT PASSES=num(\"3\")\n"          // converted: fine
        "WAIT PASSES=str: \"3\"\n"          // the writer chose the type
        "VAR_INFO SOURCE=s, TARGET=n, LENGTH=1\n"  // a variable standing for itself
        "MESSAGE_BOX TEXT=\"a\", CAPTION=\"b\"\n"  // texts where texts belong
        "END_PROGRAM\n");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "t.kss:4: warning: WAIT PASSES takes a number and is given a text (num(...) turns a text "
                           "into a number)");
    EXPECT_EQ(warnings[1].rfind("t.kss:5: warning: WAIT PASSES", 0), 0u);
}

TEST(AssemblerWarnings, FileNamesTheGameFolderDoesNotHold) {
    // The lookup in this set is exact, so "bg/Room.PNG" counts as found only when the assembler
    // asks for it in lower case and with a backslash.
    const std::set<std::string> files = {"bg\\room.png", "bgm\\theme.ogg", "movie\\op.mpg", "data\\list.csv",
                                         "ch\\girl.jpg"};
    const std::string text =
        "project IMAGE_ORDER=\"jpg png\"\n"
        "*SYSTEM_START\n"
        "LAYER_SET PATH=\"a\", FILE=\"bg/Room.PNG\", KEY=1\n"  // found: case and slashes as the engine reads them
        "LAYER_SET PATH=\"a\", FILE=\"bg/rooom.png\"\n"       // line 4: misspelt
        "LAYER_SET PATH=\"a\", FILE=\"ch/girl\"\n"            // found with the project's extensions
        "LAYER_SET PATH=\"a\", FILE=\"bg/room\"\n"            // found: png is in the order too
        "LAYER_SET PATH=\"a\", FILE=\"ch/boy\"\n"             // line 7: no extension finds it
        "LAYER_SET PATH=\"a\", FILE=\"\"\n"                   // the empty image
        "LAYER_SET PATH=\"a\", FILE=\"bg/\" + \"x.png\"\n"    // computed: left to run time
        "SOUND PATH=\"m\", FILE=\"bgm/theme\"\n"
        "SOUND PATH=\"m\", FILE=\"bgm/them.ogg\"\n"           // line 11
        "MOVIE FILE=\"movie/op.mpg\", PLAY=1\n"
        "CSV_READ FILE=\"data/lists.csv\", COUNT=1\n"         // line 13
        "SAVE_WRITE FILE=\"slot1\", DNO=1\n"                  // a save the game writes: not checked
        "LAYER_SET PATH=\"a\", RULE=\"rule\"\n"               // a layer path: not checked
        "END_PROGRAM\n";
    std::vector<std::string> warnings = WarningsOf(text, files, true);
    const std::vector<std::string> expected = {
        "t.kss:4: warning: LAYER_SET FILE names \"bg/rooom.png\", which the game folder does not hold",
        "t.kss:7: warning: LAYER_SET FILE names \"ch/boy\", which the game folder does not hold",
        "t.kss:11: warning: SOUND FILE names \"bgm/them.ogg\", which the game folder does not hold",
        "t.kss:13: warning: CSV_READ FILE names \"data/lists.csv\", which the game folder does not hold",
    };
    // Comparing the whole list also checks the order by line and that nothing else is reported.
    EXPECT_EQ(warnings, expected);
    // Without a game folder the names are not checked.
    EXPECT_TRUE(WarningsOf(text).empty());
}

TEST(AssemblerWarnings, TheGameFolderListsLooseFilesAndPackEntries) {
    std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "ksasm_game_files";
    // Files left by an earlier run would be listed too, so the folder starts out empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "BG");
    std::filesystem::create_directories(folder / "pac");
    std::ofstream(folder / "BG" / "Sky.png") << "x";
    std::vector<PackSource> entries = {MemoryPackSource("se\\click.wav", {1, 2, 3}, false)};
    std::string error;
    os::File pack;
    ASSERT_EQ(pack.Open((folder / "pac" / "sound.kpf").string(), os::File::Access::kCreate), 0);
    ASSERT_TRUE(WritePackArchive(pack, entries, {}, error)) << error;
    pack.Close();
    std::vector<std::string> names;
    ASSERT_TRUE(ListGameFiles(folder.string(), names, error)) << error;
    std::set<std::string> found(names.begin(), names.end());
    // On disk this is BG/Sky.png: names come back relative to the folder, in lower case and with
    // backslashes. A pack entry is listed under its own name, without the pack's path.
    EXPECT_TRUE(found.count("bg\\sky.png"));
    EXPECT_TRUE(found.count("se\\click.wav"));
    // An absent folder is an error with a text, not an empty list.
    EXPECT_FALSE(ListGameFiles((folder / "none").string(), names, error));
    EXPECT_NE(error.find("cannot read the folder"), std::string::npos);
}
