/*
 * Assembles small scripts in memory and checks the result at byte level. One test goes through
 * wrong sources and compares the first message; the others assemble sources that must succeed,
 * then read the compiled files back through ByteReader or as script records. The helpers at the
 * top wrap both ways. Expected numbers are written out by hand, so a change of file layout,
 * command slot or numbering shows up here.
 */
#include "ksasm/assembler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/byte_reader.h"
#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "common/murmur_hash2.h"
#include "tools_test_support.h"

using namespace kbnwrite;
using namespace ksasm;

namespace {

// The two texts in parentheses cannot be mistaken for a real message, so a case that assembles by
// mistake, or fails silently, shows up as such in the comparison.
std::string FirstError(const std::vector<std::pair<std::string, std::string>>& files) {
    CompiledData data;
    std::vector<std::string> errors;
    if (AssembleSources(files, data, errors)) return "(assembled)";
    return errors.empty() ? "(no message)" : errors[0];
}

std::string BodyError(const std::string& body) { return FirstError({{"t.kss", "*SYSTEM_START\n" + body}}); }

// Uses EXPECT because a function that returns a value cannot use ASSERT. After a failure the test
// goes on with whatever data was filled in.
CompiledData MustAssemble(const std::vector<std::pair<std::string, std::string>>& files) {
    CompiledData data;
    std::vector<std::string> errors;
    EXPECT_TRUE(AssembleSources(files, data, errors)) << (errors.empty() ? "" : errors[0]);
    return data;
}

CompiledData MustAssembleBody(const std::string& body) { return MustAssemble({{"t.kss", "*SYSTEM_START\n" + body}}); }

std::vector<uint8_t> SlotsOf(const ScriptData& script) {
    std::vector<uint8_t> slots;
    for (const CommandRecord& c : script.mCommands) slots.push_back(c.mSlot);
    return slots;
}

// One record of the label file. mCommand is the command's index within its own script, and mBlock
// and mLoop count the IF and LOOP levels open at the label separately.
struct LabelEntry {
    std::string mName;
    int32_t mCommand;
    uint16_t mScript;
    uint8_t mBlock, mLoop;
};

// Records vary in length, so they can be reached just by walking from the first: a length byte,
// the name, a 32-bit field that is passed over here, then the command, script and depths. Ending
// exactly at the end of the file proves that the count and the record sizes agree.
std::vector<LabelEntry> LabelsOf(const CompiledData& data) {
    std::vector<LabelEntry> labels;
    ByteReader r(data.Find(kbn::kLabelFileName)->mBytes);
    r.Seek(kbn::kLabelCountOffset);
    int32_t count = r.I32();
    r.Seek(kbn::kLabelRecordsOffset);
    for (int32_t i = 0; i < count; ++i) {
        LabelEntry e;
        std::span<const uint8_t> name = r.Take(r.U8());
        e.mName.assign(name.begin(), name.end());
        r.U32();
        e.mCommand = r.I32();
        e.mScript = r.U16();
        e.mBlock = r.U8();
        e.mLoop = r.U8();
        labels.push_back(e);
    }
    EXPECT_TRUE(r.AtEnd());
    return labels;
}

// The result points into the caller's vector, which must outlive it and stay unchanged.
const LabelEntry* FindLabelEntry(const std::vector<LabelEntry>& labels, const std::string& name) {
    for (const LabelEntry& e : labels)
        if (e.mName == name) return &e;
    return nullptr;
}

}  // namespace

TEST(Assembler, EveryMistakeNamesItsFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"FOO\n", "t.kss:2: unknown command FOO"},
        {"WAIT PASSES=1, PASSES=2\n", "t.kss:2: the argument PASSES is given twice"},
        {"WAIT FRAMES=1\n", "t.kss:2: WAIT has no argument FRAMES"},
        {"WAIT PASSES 1\n", "t.kss:2: expected \"=\""},
        {"WAIT PASSES=1 TIME=2\n", "t.kss:2: expected \",\" between arguments"},
        {"WAIT\nWAIT PASSES=1,\n", "t.kss:3: an argument is missing after \",\""},
        {"WAIT PASSES=1,\n  FOO=2\n", "t.kss:2: WAIT has no argument FOO"},
        {"WAIT PASSES=float: 1\n", "t.kss:2: unknown expression type float"},
        {"WAIT *X\n", "t.kss:2: WAIT takes no label"},
        {"IF 1\nWAIT\n", "t.kss:2: IF is not closed with END"},
        {"IF\n", "t.kss:2: an expression is missing"},
        {"END\n", "t.kss:2: END without an open IF or LOOP"},
        {"ELSE\n", "t.kss:2: ELSE without an open IF"},
        {"LOOP 2\nELSE\nEND\n", "t.kss:3: ELSE without an open IF"},
        {"IF 1\nELSE\nELSE\nEND\n", "t.kss:4: ELSE without an open IF (or a second ELSE)"},
        {"IF 1\nELSE\nELSEIF 2\nEND\n", "t.kss:4: ELSEIF without an open IF"},
        {"END 1\n", "t.kss:2: END takes nothing after it"},
        {"IF_END\n", "t.kss:2: IF_END is written as a block"},
        {"LOOP_END\n", "t.kss:2: LOOP_END is written as a block"},
        {"GOTO *NOWHERE\n", "t.kss:2: the label *NOWHERE is not defined"},
        {"GOSUB LABEL=\"NOWHERE\"\n", "t.kss:2: the label *NOWHERE is not defined"},
        {"*SYSTEM_START\nWAIT\n", "t.kss:2: the label *SYSTEM_START is already defined at t.kss:1"},
        {"WAIT\n*LAST\n", "t.kss:3: the label *LAST has no command after it"},
        {"*A B\n", "t.kss:2: a label line is *NAME and nothing else"},
        {"LET 5 = 1\n", "t.kss:2: LET needs a variable to assign to"},
        {"LET x = 1\n", "t.kss:2: unknown variable x"},
        {"var int v\nLET v 1\n", "t.kss:3: expected an assignment operator"},
        {"var int v\nvar real v\n", "t.kss:3: the variable v is declared twice"},
        {"var int v category 5\n", "t.kss:2: the category must be 1, 2, 3 or 4"},
        {"var blob v\n", "t.kss:2: expected the value type int, real or str"},
        {"var int v[1, 2, 3, 4, 5, 6, 7, 8, 9]\n", "t.kss:2: a variable has at most 8 dimensions"},
        {"var int v = 1.5\n", "t.kss:2: expected a number"},
        {"sysvar 1000 int X\n", "t.kss:2: a system variable number lies in 0..999"},
        {"sysvar 48 int A\nsysvar 48 int B\n", "t.kss:3: system variable 48 is declared twice"},
        {"sysvar 50 int A[0]\n", "t.kss:2: a dimension size must lie in 1.."},
        {"project WIDTH=\"x\"\n", "t.kss:2: WIDTH takes a number"},
        {"project COLOR=1\n", "t.kss:2: unknown project setting COLOR"},
        {"project WIDTH=1, WIDTH=2\n", "t.kss:2: the project setting WIDTH is given twice"},
        {"project IMAGE_ORDER=\"png tga\"\n", "t.kss:2: unknown extension \"tga\""},
        {"script VALUE=1\nscript VALUE=2\n", "t.kss:3: the script value is given twice"},
        {"include \"missing.kss\"\n", "t.kss:2: cannot find the include file missing.kss"},
        {"> \xF0\x9F\x98\x80\n", "t.kss:2: text \"\xF0\x9F\x98\x80\" has a character without a Shift-JIS form"},
        {"WAIT PASSES=\"\xF0\x9F\x98\x80\"\n", "t.kss:2: text"},
        {"MESSAGE_END MARK3=1\n", "t.kss:2: MESSAGE_END takes MARK1=n and MARK2=n"},
        {"MESSAGE_END MARK1=1, MARK1=2\n", "t.kss:2: a mark of MESSAGE_END is given twice"},
        {"MESSAGE_TEXT \"x\"\n", "t.kss:2: MESSAGE_TEXT is written MESSAGE_TEXT TEXT="},
        {"GOSUB *SYSTEM_START, I17=1\n", "t.kss:2: GOSUB has no argument I17"},
        {"IF ELSE=1\nEND\n", "t.kss:2: unknown variable ELSE"},
        {"ARGS_ONLY_0 RAW=1, RANGE1=-1 %\n", "t.kss:2: an expression is missing"},
    };
    // Compares just as many characters as the expected text has, so an entry may leave off the
    // tail of a message, as "t.kss:2: text" does.
    for (const auto& [body, message] : cases) EXPECT_EQ(BodyError(body).substr(0, message.size()), message) << body;

    // These cases need a file without the leading label, or a second file, so they go past
    // BodyError.
    EXPECT_EQ(FirstError({{"a.kss", "WAIT\n"}}), "a.kss:1: there is no label *SYSTEM_START: the SYSTEM thread has nowhere to start");
    EXPECT_EQ(FirstError({{"t.kss", "*SYSTEM_START\ninclude \"d.kss\"\nWAIT\n"}, {"d.kss", "\nWAIT\n"}}),
              "d.kss:2: an include file holds declarations only (project, script, var, sysvar, include)");
    // FLAG1 is already in the string and the loop adds FLAG2 to FLAG104, which makes 104
    // arguments, one more than the limit.
    std::string flags = "OPTION_FLAGS FLAG1=0";
    for (int i = 2; i <= 104; ++i) flags += ", FLAG" + std::to_string(i) + "=0";
    EXPECT_EQ(BodyError(flags + "\n"), "t.kss:2: a command takes at most 103 arguments");
    // A local variable is not seen from another source.
    EXPECT_EQ(FirstError({{"a.kss", "*SYSTEM_START\nvar local int mine\nWAIT\n"}, {"b.kss", "*B\nWAIT PASSES=mine\n"}}),
              "b.kss:2: unknown variable mine");
}

TEST(Assembler, BlocksGetTheirBranchTargetsAndEnds) {
    CompiledData data = MustAssembleBody(
        "var int a\n"            // 2
        "IF a == 1\n"            // 3: 0 IF
        "  WAIT PASSES=1\n"      // 4: 1
        "ELSEIF a == 2\n"        // 5: 2 BRANCH_END, 3 ELSE (else-if)
        "  WAIT PASSES=2\n"      // 6: 4
        "ELSE\n"                 // 7: 5 BRANCH_END, 6 ELSE
        "  LOOP 3\n"             // 8: 7 LOOP
        "    WAIT PASSES=3\n"    // 9: 8
        "  END\n"                // 10: 9 LOOP_END
        "END\n"                  // 11: 10 IF_END
        "IF a\n"                 // 12: 11 IF without an else
        "END\n"                  // 13: 12 IF_END
        "LOOP\n"                 // 14: 13 LOOP, endless
        "END\n");                // 15: 14 LOOP_END
    ScriptData s = ScriptOf(data, 0);
    EXPECT_EQ(SlotsOf(s), (std::vector<uint8_t>{45, 102, 46, 11, 102, 46, 11, 56, 102, 59, 49, 45, 49, 56, 59}));
    EXPECT_EQ(s.mLines, (std::vector<int32_t>{3, 4, 5, 5, 6, 7, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Branch records hold a command index in mLength instead of the length of an expression.
    // Argument 0 is the condition or count, argument 1 the next branch or the loop's end, and
    // argument 2 of an IF its IF_END.
    auto target = [&](size_t command, size_t arg) { return s.mArgs[FirstArgOf(s, command) + arg].mLength; };
    ASSERT_EQ(s.mCommands[0].mArgCount, 3);
    EXPECT_EQ(target(0, 1), 3);   // the else-if
    EXPECT_EQ(target(0, 2), 10);  // IF_END
    ASSERT_EQ(s.mCommands[3].mArgCount, 2);
    EXPECT_EQ(target(3, 1), 6);  // the plain ELSE
    // A plain ELSE has no condition to test and nowhere further to branch to, so it has no
    // arguments.
    EXPECT_EQ(s.mCommands[6].mArgCount, 0);
    EXPECT_EQ(target(7, 1), 9);  // LOOP_END
    EXPECT_EQ(target(11, 1), 0);  // no else: the IF falls to its end
    EXPECT_EQ(target(11, 2), 12);
    // An expression item is a tag byte, a 16-bit length stored low byte first, and the data. Here
    // that is tag 42, length 1 and the byte ff, read as -1, which is how a LOOP without a count is
    // stored.
    EXPECT_EQ(Hex(ExpressionOf(s, FirstArgOf(s, 13))), "420100ff");  // count -1
    // These are the commands with a condition or a count. The endless loop is among them, since
    // its -1 is stored like a written count.
    for (size_t c : {0u, 3u, 7u, 11u, 13u}) {
        const ArgumentRecord& cond = s.mArgs[FirstArgOf(s, c)];
        EXPECT_EQ(cond.mId, 0);
        EXPECT_EQ(cond.mType, kbn::kExprInt);
    }
}

TEST(Assembler, LabelsRecordScriptCommandAndDepths) {
    // In a.kss the IF and LOOP are commands 0 and 1, so INNER marks the WAIT at 2. LOOP_END and
    // IF_END take 3 and 4, which leaves 5 for the last WAIT. Command numbers start again at 0 in
    // b.kss.
    CompiledData data = MustAssemble({{"a.kss",
                                       "*SYSTEM_START\n"
                                       "IF 1\n"
                                       "  LOOP 2\n"
                                       "*INNER\n"
                                       "    WAIT\n"
                                       "  END\n"
                                       "END\n"
                                       "*開始\n"
                                       "WAIT\n"},
                                      {"b.kss", "WAIT\n*SECOND\nWAIT\n"}});
    std::vector<LabelEntry> labels = LabelsOf(data);
    ASSERT_EQ(labels.size(), 4u);
    const LabelEntry* start = FindLabelEntry(labels, "SYSTEM_START");
    const LabelEntry* inner = FindLabelEntry(labels, "INNER");
    // Names are stored in code page 932, so the UTF-8 literal has to be converted before the
    // search.
    const LabelEntry* kanji = FindLabelEntry(labels, Utf8ToCp932("開始"));
    const LabelEntry* second = FindLabelEntry(labels, "SECOND");
    ASSERT_TRUE(start && inner && kanji && second);
    EXPECT_EQ(start->mCommand, 0);
    EXPECT_EQ(inner->mCommand, 2);
    // Both depths are 1, although two blocks are open: the IF counts in one and the LOOP in the
    // other.
    EXPECT_EQ(inner->mBlock, 1);
    EXPECT_EQ(inner->mLoop, 1);
    EXPECT_EQ(kanji->mCommand, 5);
    EXPECT_EQ(kanji->mBlock, 0);
    EXPECT_EQ(second->mScript, 1);
    EXPECT_EQ(second->mCommand, 1);
    // Records follow the top byte of their hash.
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_LE(MurmurHash2(labels[i - 1].mName) >> 24, MurmurHash2(labels[i].mName) >> 24);
}

TEST(Assembler, CallsCountTheirParametersInTheExtraValue) {
    CompiledData data = MustAssembleBody(
        "GOSUB *SUB, S3=\"x\", I2=5, R1=1.5\n"
        "THREAD_START NAME=\"w\", *SUB, I3=1, S1=\"a\"\n"
        "GOTO *SUB\n"
        "*SUB\n"
        "RETURN R2=2.0, I1=1\n"
        "RETURN\n");
    ScriptData s = ScriptOf(data, 0);
    // The counts are those of integers, reals and strings, in this order. Each is the highest
    // parameter number used, not how many were written: S3 alone makes the string count 3, and I2
    // makes the integer count 2.
    EXPECT_EQ(s.mCommands[0].mExtra, kbn::PackExtraCounts(2, 1, 3));
    EXPECT_EQ(s.mCommands[1].mExtra, kbn::PackExtraCounts(3, 0, 1));
    // GOTO passes no parameters, and the bare RETURN below has none either, so both keep 0.
    EXPECT_EQ(s.mCommands[2].mExtra, 0);
    EXPECT_EQ(s.mCommands[3].mExtra, kbn::PackExtraCounts(1, 2, 0));
    EXPECT_EQ(s.mCommands[4].mExtra, 0);
    EXPECT_EQ(kbn::ExtraRealCount(s.mCommands[3].mExtra), 2u);
    // Records are written in argument-id order, whatever order the source used.
    std::vector<uint8_t> ids;
    // Command 0 owns the first records of the script, so its arguments can be read from index 0.
    // The source order was label, S3, I2, R1; by id it becomes the label 0, I2 as 2, R1 as 17 and
    // S3 as 35.
    for (size_t a = 0; a < s.mCommands[0].mArgCount; ++a) ids.push_back(s.mArgs[a].mId);
    EXPECT_EQ(ids, (std::vector<uint8_t>{0, 2, 17, 35}));
    // The label goes as a constant text the loader can resolve.
    EXPECT_EQ(Hex(ExpressionOf(s, 0)), "4d0500" "2253554222");
    // After the sorting, record 2 is R1, which explains its real type.
    EXPECT_EQ(s.mArgs[0].mType, kbn::kExprStringInt);
    EXPECT_EQ(s.mArgs[2].mType, kbn::kExprReal);
}

TEST(Assembler, ComputedLabelsAreLeftToRunTime) {
    // The second GOTO names a label that does not exist, yet it must assemble. Its label is a sum
    // and not a single constant, so the assembler cannot check it as it does LABEL="NOWHERE" in
    // the mistakes test.
    CompiledData data = MustAssembleBody("var int n\nGOTO LABEL=\"SCENE_\" + str(n)\nGOTO LABEL=\"MISSING\" + \"\"\n");
    ScriptData s = ScriptOf(data, 0);
    EXPECT_EQ(s.mArgs[0].mType, kbn::kExprStringInt);
    // The sum is not folded into one text. Operands come first and the operator last: the quoted
    // MISSING with length 9, the empty text with length 2 for its quotes, then 2b for the plus,
    // which has no data.
    EXPECT_EQ(Hex(ExpressionOf(s, 1)), "4d0900" "224d495353494e4722" "4d0200" "2222" "2b0000");
}

TEST(Assembler, VariablesAreNumberedAndDeclaredWithScopes) {
    // Numbers are given from 1000 in order of declaration and run on across the sources: g, l and
    // k take 1000 to 1002, then l2 and g2 take 1003 and 1004. The system variable keeps its own
    // number 48 and uses none of these.
    CompiledData data = MustAssemble({{"a.kss",
                                       "*SYSTEM_START\n"
                                       "var int g = -3\n"
                                       "var local real l = 2.5\n"
                                       "var keep str k = \"v\" + \"w\"\n"
                                       "sysvar 48 int LC\n"
                                       "WAIT PASSES=g + l + LC\n"},
                                      {"b.kss",
                                       "var local int l2\n"
                                       "var global int g2[2, 3] category 2 = 7\n"
                                       "*B\n"
                                       "WAIT PASSES=g2[1, 1] + l2 + g\n"}});
    ByteReader r(data.Find(kbn::kVariableFileName)->mBytes);
    r.Seek(kbn::kVariableCountOffset);
    ASSERT_EQ(r.U16(), 6);
    struct Expected {
        int8_t mScope;
        uint8_t mCategory;
        uint16_t mScript, mNumber;
        uint8_t mType;
        std::vector<uint32_t> mDims;
    };
    // The scopes are 1 for global, which is also what a bare var gets, 2 for local and 3 for keep
    // and for the system variable. The category is 1 unless it is given. Although g2 is declared
    // in the second source, its script is 0; l2, a local of that source, has 1.
    const Expected expected[] = {
        {1, 1, 0, 1000, 1, {}}, {2, 1, 0, 1001, 2, {}},    {3, 1, 0, 1002, 3, {}},
        {3, 1, 0, 48, 1, {}},   {2, 1, 1, 1003, 1, {}},    {1, 2, 0, 1004, 1, {2, 3}},
    };
    std::vector<int64_t> ints;
    for (const Expected& e : expected) {
        EXPECT_EQ(r.I8(), e.mScope);
        EXPECT_EQ(r.U8(), e.mCategory);
        EXPECT_EQ(r.U16(), e.mScript);
        EXPECT_EQ(r.U16(), e.mNumber);
        EXPECT_EQ(r.U8(), e.mType);
        // A count byte comes first, then 32 bits for each dimension. A plain variable has the
        // count 0 and so reads nothing more.
        std::vector<uint32_t> dims(r.U8());
        for (uint32_t& d : dims) d = r.U32();
        EXPECT_EQ(dims, e.mDims) << e.mNumber;
        // The size of the initial value depends on the type, so reading the wrong kind would shift
        // the records after it. A text is kept as an unevaluated expression behind a 16-bit
        // length, so "v" + "w" is stored as two constants and a plus.
        if (e.mType == 1) ints.push_back(r.I64());
        else if (e.mType == 2) EXPECT_EQ(r.F64(), 2.5);
        else {
            std::span<const uint8_t> initial = r.Take(r.U16());
            EXPECT_EQ(Hex({initial.begin(), initial.end()}), "4d0300227622" "4d0300227722" "2b0000");
        }
    }
    ASSERT_TRUE(r.Ok());
    EXPECT_TRUE(r.AtEnd());
    // The order is g, LC, l2, g2. Those without an initial value get 0, and g2 stores its 7 once,
    // not for each of its 2 * 3 elements.
    EXPECT_EQ(ints, (std::vector<int64_t>{-3, 0, 0, 7}));
    uint32_t highest = 0;
    ASSERT_TRUE(ReadLe32At(data.Find(kbn::kScriptSetName)->mBytes, kbn::kScriptSetVariableOffset, highest));
    EXPECT_EQ(highest, 1004u);
    // The second source sees its own local (1003) and the first source's global (1000).
    EXPECT_EQ(Hex(ExpressionOf(ScriptOf(data, 1), 0)),
              "56030020ec03" "42010001" "42010001" "290000" "48030020eb03" "2b0000" "48030020e803" "2b0000");
}

TEST(Assembler, LetMessagesAndOperatorsFillTheirRecords) {
    CompiledData data = MustAssembleBody(
        "var int a\n"
        "var real r\n"
        "var str s\n"
        "LET a %= 3\n"
        "LET r = a * 1.5\n"
        "LET s = realstr: \"v\" + str(r)\n"
        "> a\\x82\\xA0b\\\\\n"
        ">\n"
        "MESSAGE_TEXT TEXT=\"\\x00z\"\n"
        "MESSAGE_END MARK1=0x01020307, MARK2=-1\n"
        "MESSAGE_END\n"
        "LAYER_SET X-=3, PATH=\"bg\", ALPHA=real: 1 / 2\n");
    ScriptData s = ScriptOf(data, 0);
    ASSERT_EQ(s.mCommands.size(), 9u);
    // LET: the target with its operator, then the value with its type.
    EXPECT_EQ(s.mArgs[0].mOperator, 5);
    // Each LET makes two records, target then value, so the three of them fill records 0 to 5 and
    // the values are at 1, 3 and 5.
    EXPECT_EQ(s.mArgs[0].mType, kbn::kExprInt);
    EXPECT_EQ(Hex(ExpressionOf(s, 0)), "48030020e803");
    EXPECT_EQ(s.mArgs[3].mType, kbn::kExprReal);
    // The realstr: prefix in the source selects this type.
    EXPECT_EQ(s.mArgs[5].mType, kbn::kExprStringReal);
    // Message text is the raw bytes, escapes and all.
    EXPECT_EQ(Hex(ExpressionOf(s, FirstArgOf(s, 3))), "6182a0625c");
    // A line with just the sign still makes a text command, with an empty text.
    EXPECT_EQ(s.mArgs[FirstArgOf(s, 4)].mLength, 0);
    // The zero byte is kept as part of the text, so the text must be measured by its length and
    // not by a terminator.
    EXPECT_EQ(Hex(ExpressionOf(s, FirstArgOf(s, 5))), "007a");
    // MESSAGE_END: one record whose first eight bytes are the marks.
    const ArgumentRecord& marks = s.mArgs[FirstArgOf(s, 6)];
    EXPECT_EQ(s.mCommands[6].mArgCount, 1);
    // MARK1 lies low byte first across the four one-byte fields: 0x01020307 gives 07, 03, 02 and
    // 01. MARK2 fills the 32-bit mLength, so these fields have no argument meaning here.
    EXPECT_EQ(marks.mId, 0x07);
    EXPECT_EQ(marks.mUnused, 0x03);
    EXPECT_EQ(marks.mType, 0x02);
    EXPECT_EQ(marks.mOperator, 0x01);
    EXPECT_EQ(marks.mLength, -1);
    const ArgumentRecord& zero = s.mArgs[FirstArgOf(s, 7)];
    // The record is there even without marks. Joining the fields with OR catches a bit set in
    // whichever of them.
    EXPECT_EQ(zero.mId | zero.mType | zero.mOperator | zero.mLength, 0);
    // Arguments in id order, each with its operator and type.
    size_t layer = FirstArgOf(s, 8);
    // The source wrote X, PATH, ALPHA. By id the order is PATH 0, ALPHA 3, X 4, so the type given
    // with real: is checked on the second record and the -= on the third.
    EXPECT_EQ(s.mArgs[layer].mId, 0);
    EXPECT_EQ(s.mArgs[layer + 1].mId, 3);
    EXPECT_EQ(s.mArgs[layer + 1].mType, kbn::kExprReal);
    EXPECT_EQ(s.mArgs[layer + 2].mId, 4);
    EXPECT_EQ(s.mArgs[layer + 2].mOperator, 2);
}

TEST(Assembler, ProjectSettingsFillTheConfigurationAndScriptSet) {
    // The list runs over three lines because a comma at the end of a line continues it, even with
    // a comment after the comma.
    CompiledData data = MustAssemble({{"main.kss",
                                       "project WIDTH=800, HEIGHT=600,\n"
                                       "        TITLE=\"題名\", DEBUG=1, // settings may continue\n"
                                       "        IMAGE_ORDER=\"jpg png\", SOUND_ORDER=\"wav\", PUBLISHED_COUNT=7\n"
                                       "script VALUE=42\n"
                                       "*SYSTEM_START\n"
                                       "WAIT\n"},
                                      {"sub/second.kss", "*S\nWAIT\n"}});
    const std::vector<uint8_t>& config = data.Find(kbn::kConfigName)->mBytes;
    uint32_t value = 0;
    auto at = [&](size_t offset) {
        EXPECT_TRUE(ReadLe32At(config, offset, value));
        return value;
    };
    EXPECT_EQ(at(kbn::kConfigWidthOffset), 800u);
    EXPECT_EQ(at(kbn::kConfigHeightOffset), 600u);
    EXPECT_EQ(at(kbn::kConfigDebugModeOffset), 1u);
    // The project line does not set this one, so the 1 is the default.
    EXPECT_EQ(at(kbn::kConfigFramedOffset), 1u);
    EXPECT_EQ(at(kbn::kConfigImagePriorityOffset), 0x0103u);  // jpg, png
    EXPECT_EQ(at(kbn::kConfigSoundPriorityOffset), 0x02u);
    std::string title = Utf8ToCp932("題名");
    EXPECT_EQ(config[kbn::kConfigTitleLengthOffset], title.size());
    // The title is the last thing in the file and has no terminator, so it reaches to the end. The
    // single length byte before it counts bytes in code page 932, not characters.
    EXPECT_EQ(std::string(config.begin() + kbn::kConfigTitleOffset, config.end()), title);
    EXPECT_TRUE(ReadLe32At(data.Find(kbn::kScriptSetName)->mBytes, kbn::kScriptSetCountOffset, value));
    // This count comes from PUBLISHED_COUNT and is independent of the two scripts really
    // assembled. The script list below has the true count.
    EXPECT_EQ(value, 7u);

    const std::vector<uint8_t>& list = data.Find(kbn::kScriptListName)->mBytes;
    ByteReader r(list);
    r.Seek(kbn::kScriptListCountOffset);
    ASSERT_EQ(r.I32(), 2);
    // A script value belongs to the source that sets it: 42 stays with main.kss, and the second
    // source, which sets none, gets 0.
    const std::pair<std::string, int32_t> scripts[] = {{"main.kss", 42}, {"sub/second.kss", 0}};
    for (int32_t n = 0; n < 2; ++n) {
        EXPECT_EQ(r.I32(), n);
        std::span<const uint8_t> name = r.Take(static_cast<size_t>(r.I32()));
        EXPECT_EQ(std::string(name.begin(), name.end()), scripts[n].first);
        // Names differ in length, so the value is found relative to the end of the name.
        r.Skip(kbn::kScriptRecordValueAfterName);
        EXPECT_EQ(r.I32(), scripts[n].second);
    }
    EXPECT_TRUE(r.Ok() && r.AtEnd());
}

TEST(Assembler, WritesEveryCompiledDataFile) {
    CompiledData data = MustAssemble({{"a.kss", "*SYSTEM_START\nWAIT\n"}, {"b.kss", "*B\nWAIT\n"}});
    std::vector<std::string> names;
    for (const CompiledFile& f : data.mFiles) names.push_back(f.mName);
    // Seven fixed files come first, then one file for each source, numbered from 0 with five
    // digits. The comparison also fixes their order.
    EXPECT_EQ(names, (std::vector<std::string>{"ksbin\\kse.kbn", "ksbin\\ksc.kbn", "ksbin\\kst.kbn", "ksbin\\kst_list.kbn",
                                                "ksbin\\ksv.kbn", "ksbin\\ksl.kbn", "ksbin\\kscfg.kbn",
                                                "ksbin\\kst00000.kbn", "ksbin\\kst00001.kbn"}));
    // The error table holds the numbers without a built-in text, 900050 among them.
    ByteReader r(data.Find(kbn::kErrorTableName)->mBytes);
    r.Seek(kbn::kErrorTableCountOffset);
    int32_t count = r.I32();
    r.Seek(kbn::kErrorTableHeaderSize);
    std::vector<int32_t> numbers;
    // A record is a number and a zero-terminated text. The text is read even though it is not
    // used, because its end is where the next number starts.
    for (int32_t i = 0; i < count; ++i) {
        numbers.push_back(r.I32());
        r.CString();
    }
    ASSERT_TRUE(r.Ok() && r.AtEnd());
    EXPECT_LE(numbers.size(), 256u);
    for (int32_t n : {900050, 101000, 101010, 101020, 101030, 101210, 101220, 108180, 160010, 107010, 901030})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end()) << n;
    // These numbers have a built-in text, so finding one in the table would be a mistake.
    for (int32_t builtin : {100000, 100010, 104010, 104060, 901040})
        EXPECT_EQ(std::find(numbers.begin(), numbers.end(), builtin), numbers.end()) << builtin;
}
