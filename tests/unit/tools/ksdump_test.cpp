/*
 * Checks the dump code by comparing what it prints with what was compiled, and checks the compiled
 * files against the engine's own loading. Tests that need whole files assemble one shared sample,
 * then dump it, damage it, pack it or hand it to the engine check. Expressions are compiled twice,
 * from the source and again from the dumped text, so equal bytes show that the printed form lost
 * nothing. The save file is built field by field, which makes its layout visible in the test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <sstream>

#include "kbnwrite/byte_writer.h"
#include "ksasm/expression_compiler.h"
#include "ksdump/dumps.h"
#include "ksdump/engine_check.h"
#include "kbnwrite/script_set_file.h"
#include "kbnwrite/variable_file.h"
#include "ksdump/expression_text.h"
#include "tools_test_support.h"

using namespace kbnwrite;
using namespace ksasm;
using namespace ksdump;

namespace {

// The names ksdump gives: "varN" for user variables (var1001 has two dimensions) and the
// include file's names for system variables.
const VariableInfo* DumpNames(std::string_view name) {
    // Every successful call overwrites this one record, so a returned pointer describes its
    // variable only until the next lookup.
    static VariableInfo info;
    if (name == "LOOP_COUNT") return &(info = {48, 1, 0});
    if (name.substr(0, 3) != "var") return nullptr;
    uint16_t number = static_cast<uint16_t>(std::stoi(std::string(name.substr(3))));
    // The numbers match the declaration order in the sample: score is 1000, table 1001 and speed
    // 1002. Other numbers count as plain integers.
    info = {number, static_cast<uint8_t>(number == 1002 ? 2 : 1), number == 1001 ? 2u : 0u};
    return &info;
}

std::vector<uint8_t> CompileText(const std::string& text) {
    std::vector<Token> tokens;
    std::string error;
    size_t pos = 0;
    std::unique_ptr<Expr> tree;
    CompiledExpression out;
    bool ok = Tokenize(text, tokens, error) && ParseExpression(tokens, pos, tree, error) &&
              CompileExpression(*tree, DumpNames, out, error);
    // A gtest ASSERT cannot be used in a function that returns a value, so a failure is recorded
    // and the bytes produced so far are still returned.
    EXPECT_TRUE(ok) << text << ": " << error;
    return out.mBytes;
}

// The tests quote line numbers, command indexes and variable numbers from this text. Adding a line
// or a declaration shifts them, and the expected listing has to change with it.
const char kSample[] =
    "project TITLE=\"見本\"\n"
    "include \"system.kss\"\n"
    "var int score = 5\n"
    "var int table[2, 3]\n"
    "var real speed = 1.5\n"
    "*SYSTEM_START\n"
    "ARGS_ONLY_0 VALUE=score + 1, RANGE12=200, TEXT=\"a\\\\b\"\n"
    "IF score > 3 && speed < 2.5\n"
    "  LET score += 2\n"
    "ELSE\n"
    "  LET table[1, 2] = -LOOP_COUNT\n"
    "END\n"
    "> 今日は\n"
    "MESSAGE_END MARK1=3, MARK2=4\n"
    "GOSUB *SUB, I1=1, S2=\"x\"\n"
    "LAYER_SET PATH=\"bg\", X+=10, ALPHA=real: speed * 100\n"
    "UNUSED_17\n"
    "*SUB\n"
    "RETURN\n";

CompiledData Sample() {
    CompiledData data;
    std::vector<std::string> errors;
    EXPECT_TRUE(AssembleSources({{"sample.kss", kSample}}, data, errors)) << (errors.empty() ? "" : errors[0]);
    return data;
}

}  // namespace

TEST(Ksdump, ExpressionTextAssemblesBackToTheSameBytes) {
    const char* cases[] = {
        "var1000 + 1 * 2",       "(var1000 + 1) * 2",       "var1000 - (1 - 2)",     "var1000 - 1 - 2",
        "-var1000",              "-(var1000 + 1)",          "str(var1000) + \"a\\\\b\"", "#var1000",
        "`var1000",              "var1001[1, var1000 + 2]", "var1001[]",             "#var1001[0, 1]",
        "1.5 * 2.0",             "-2.5",                    "1e300",                 "0.1",
        "\"日本語\"",            "\"\\x01\\n\\t\\\"\"",     "num(\"12\") % 5",       "!var1000",
        "var1000 == 1 && var1002 != 2.0 || var1000 <= 3",   "var1000 & 6 | 1 ^ 3",   "(var1000 | 1) & 3",
        "var1000 >= 2 == (var1000 < 9)",                    "LOOP_COUNT / -3",       "-9223372036854775808",
    };
    for (const char* source : cases) {
        std::vector<uint8_t> bytes = CompileText(source);
        std::optional<std::string> text = ExpressionText(bytes);
        ASSERT_TRUE(text.has_value()) << source;
        // Bytes are compared instead of text, since spacing and the spelling of constants may
        // differ without changing the meaning.
        EXPECT_EQ(Hex(CompileText(*text)), Hex(bytes)) << source << " -> " << *text;
    }
    // The byte comparison would also accept needless parentheses, so one case fixes the exact
    // text.
    EXPECT_EQ(*ExpressionText(CompileText("(var1000 + 1) * -var1000")), "(var1000 + 1) * -var1000");
    // Bytes that are no well-made expression give no text.
    const std::vector<uint8_t> broken[] = {
        {'B', 1, 0},                         // operand runs past the end
        {'?', 0, 0},                         // unknown opcode
        {'B', 1, 0, 1, '+', 0, 0},           // an operator without two operands
        {'B', 1, 0, 1, 'B', 1, 0, 2},        // two values left
        {')', 0, 0},                         // a close without an open
        {'V', 3, 0, ' ', 0xE8, 0x03},        // a subscript that is never closed
        {'H', 2, 0, ' ', 0xE8},              // a variable operand of the wrong size
    };
    // Each array is laid out as opcode, two length bytes and operand. The first one announces one
    // operand byte and then ends.
    for (const auto& bytes : broken) EXPECT_FALSE(ExpressionText(bytes).has_value()) << Hex(bytes);
}

TEST(Ksdump, CompiledScriptsReadAsTheirSource) {
    CompiledData data = Sample();
    std::string out;
    ASSERT_TRUE(DumpScript(data.Find("ksbin\\kst00000.kbn")->mBytes, out)) << out;
    const char* lines[] = {
        "    0 [line    7] ARGS_ONLY_0 VALUE=var1000 + 1, RANGE12=200, TEXT=\"a\\\\b\"\n",
        "    1 [line    8] IF COND=real: var1000 > 3 && var1002 < 2.5, ELSE->4, END->6\n",
        "    2 [line    9] LET var1000 += 2\n",
        "    3 [line   10] BRANCH_END\n",
        "    4 [line   10] ELSE\n",
        "    5 [line   11] LET var1001[1, 2] = -LOOP_COUNT\n",
        "    6 [line   12] IF_END\n",
        "    7 [line   13] MESSAGE_TEXT TEXT=\"今日は\"\n",
        "    8 [line   14] MESSAGE_END MARK1=3, MARK2=4\n",
        "    9 [line   15] GOSUB LABEL=\"SUB\", I1=1, S2=\"x\"  {extra 1032: 1 int, 0 real, 2 str}\n",
        "   10 [line   16] LAYER_SET PATH=\"bg\", ALPHA=real: var1002 * 100, X+=10\n",
        "   11 [line   17] UNUSED_17\n",
        "   12 [line   19] RETURN\n",
    };
    // A command record takes 4 bytes, so 13 commands fill 52. The sizes of the other sections are
    // left open.
    std::string expected = "compiled script: 13 commands; sections 52 + ";
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    std::string body = out.substr(out.find('\n') + 1);
    std::string wanted;
    for (const char* line : lines) wanted += line;
    EXPECT_EQ(body, wanted);

    std::string variables;
    ASSERT_TRUE(DumpVariables(data.Find("ksbin\\ksv.kbn")->mBytes, variables));
    EXPECT_NE(variables.find("1001 var1001 int[2, 3] global category 1 = 0\n"), std::string::npos) << variables;
    EXPECT_NE(variables.find("1002 var1002 real global category 1 = 1.5\n"), std::string::npos) << variables;
    std::string config;
    ASSERT_TRUE(DumpConfig(data.Find("ksbin\\kscfg.kbn")->mBytes, config));
    // Each of the two characters takes two bytes in CP932, hence 4; UTF-8 would need 6.
    EXPECT_NE(config.find("title \"見本\" (4 bytes)"), std::string::npos) << config;
}

TEST(Ksdump, DamagedFilesAreShownAsFarAsTheyGoAndNeverReadPastTheirEnd) {
    CompiledData data = Sample();
    for (const CompiledFile& file : data.mFiles) {
        // The kind is taken from the intact file and reused for its prefixes, which may be too
        // short to be recognised.
        DumpKind kind = DetectDumpKind(file.mName, file.mBytes);
        ASSERT_NE(kind, DumpKind::Unknown) << file.mName;
        std::string out;
        EXPECT_TRUE(DumpBytes(kind, file.mBytes, out)) << file.mName << "\n" << out;
        // Every prefix of the small files and a spread of those of the large ones.
        size_t step = file.mBytes.size() > 2000 ? 13 : 1;
        for (size_t length = 0; length < file.mBytes.size(); length += step) {
            // A copy of exactly this length lets a memory checker notice any read beyond the cut.
            std::vector<uint8_t> prefix(file.mBytes.begin(), file.mBytes.begin() + static_cast<std::ptrdiff_t>(length));
            std::string partial;
            // A prefix may still be readable, so success is allowed, but a refusal has to say that
            // the data is damaged.
            if (!DumpBytes(kind, prefix, partial)) {
                EXPECT_NE(partial.find("damaged: "), std::string::npos) << file.mName;
            }
        }
    }
    // Every byte of a compiled script set to 0xFF in turn.
    const std::vector<uint8_t>& script = data.Find("ksbin\\kst00000.kbn")->mBytes;
    for (size_t i = 0; i < script.size(); ++i) {
        std::vector<uint8_t> damaged = script;
        damaged[i] = 0xFF;
        std::string out;
        // The result is ignored because 0xFF can be a valid value in some places. What matters is
        // that the dump returns for every position.
        DumpScript(damaged, out);
    }
}

TEST(Ksdump, SaveFilesShowTheirEntries) {
    // One entry: DNO 2, the integer variable 1000 holding 42.
    ByteWriter payload;
    payload.I32(1);
    payload.I32(0);
    // This is the data length in bytes, and it has to match the 64-bit value that follows.
    payload.I32(8);
    payload.I64(42);
    // compressBound gives the worst case. compress2 then stores the real size in packedSize, and
    // the vector is cut down to it.
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(payload.Size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(packed.data(), &packedSize, payload.Data().data(), static_cast<uLong>(payload.Size()), 1), Z_OK);
    packed.resize(packedSize);
    ByteWriter file;
    file.Text("KSSD");
    file.I32(481);
    file.I32(1);
    file.I32(1024);
    // The offset table starts at byte 16 and has 1024 four-byte fields, so the first entry lies at
    // 16 + 4096 = 4112. Zero marks a DNO without an entry.
    for (int d = 1; d <= 1024; ++d) file.I32(d == 2 ? 4112 : 0);
    file.I32(2);
    file.U8(0);
    file.U8(1);
    file.U16(1000);
    file.I32(static_cast<int32_t>(packed.size()));
    file.I32(static_cast<int32_t>(payload.Size()));
    file.Bytes(packed);
    std::string out;
    ASSERT_TRUE(DumpBytes(DetectDumpKind("save01.sd", file.Data()), file.Data(), out)) << out;
    EXPECT_NE(out.find("save file: version 481, 1 entries"), std::string::npos) << out;
    EXPECT_NE(out.find("DNO 2 at 4112: kind 0"), std::string::npos) << out;
    EXPECT_NE(out.find("int, 8 data bytes: 42\n"), std::string::npos) << out;

    // The entry header is 16 bytes long and starts at 4112, so a cut at 4120 falls just before its
    // two size fields.
    std::vector<uint8_t> shortFile(file.Data().begin(), file.Data().begin() + 4120);
    out.clear();
    EXPECT_FALSE(DumpSaveFile(shortFile, out));
    EXPECT_NE(out.find("damaged entry"), std::string::npos) << out;
}

TEST(Ksdump, PackArchivesListAndShowTheirEntries) {
    CompiledData data = Sample();
    std::filesystem::path pack = std::filesystem::temp_directory_path() /
                                 ("ksdump_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".kpf");
    std::string error;
    ASSERT_TRUE(WriteCompiledPack(data, pack, error)) << error;
    std::string list;
    // An empty entry name asks for the listing; a name asks for the dump of that entry.
    EXPECT_TRUE(DumpPath(pack.string(), "", list)) << list;
    EXPECT_NE(list.find(", 8 entries\n"), std::string::npos) << list;
    EXPECT_NE(list.find("  ksbin\\kscfg.kbn  type 0 "), std::string::npos) << list;
    std::string entry;
    // The forward slash must find the entry that is stored with a backslash.
    EXPECT_TRUE(DumpPath(pack.string(), "ksbin/kst00000.kbn", entry)) << entry;
    EXPECT_NE(entry.find("MESSAGE_END MARK1=3, MARK2=4"), std::string::npos) << entry;
    std::string missing;
    EXPECT_FALSE(DumpPath(pack.string(), "ksbin\\nothing.kbn", missing));
    std::filesystem::remove(pack);
}

TEST(EngineCheck, TheEngineLoadsWhatTheAssemblerWritesAndRefusesDamage) {
    CompiledData data = Sample();
    std::vector<EngineReport> reports;
    EXPECT_TRUE(CheckWithEngine(data, reports)) << (reports.empty() ? "" : reports[0].mText);

    // The engine's own numbers for files written with wrong fields.
    auto replace = [](CompiledData copy, const char* name, std::vector<uint8_t> bytes) {
        // The data arrives by value, so each case damages its own copy. A name that matches no
        // file returns the data intact, and the expected refusal would then fail.
        for (CompiledFile& file : copy.mFiles)
            if (file.mName == name) file.mBytes = std::move(bytes);
        return copy;
    };
    ScriptSetData oldVersion;
    oldVersion.mVersion = 480;
    VariableFileData tooManyRecords;
    // The header claims five records although none are added.
    tooManyRecords.mCount = 5;
    ScriptData pastTheEnd;
    // Command 0 declares one argument, but no argument record follows.
    pastTheEnd.mCommands = {{0, 1, 0}};
    pastTheEnd.mLines = {1};
    ScriptListData badNumber;
    badNumber.mEntries = {{1, "a.kss", std::nullopt, 0}};
    const std::pair<CompiledData, int> cases[] = {
        {replace(data, "ksbin\\kst.kbn", WriteScriptSetFile(oldVersion)), 105000},
        {replace(data, "ksbin\\ksv.kbn", WriteVariableFile(tooManyRecords)), 901040},
        {replace(data, "ksbin\\kst00000.kbn", WriteScriptFile(pastTheEnd)), 901040},
        {replace(data, "ksbin\\kst_list.kbn", WriteScriptListFile(badNumber)), 901030},
    };
    for (const auto& [damaged, number] : cases) {
        EXPECT_FALSE(CheckWithEngine(damaged, reports));
        // The vector is shared by all the cases, so reading the first report relies on
        // CheckWithEngine starting it afresh.
        ASSERT_FALSE(reports.empty()) << number;
        EXPECT_EQ(reports[0].mNumber, number);
    }
}
