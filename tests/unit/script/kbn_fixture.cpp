#include "kbn_fixture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/format_keys.h"
#include "common/murmur_hash2.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "script/command_handlers.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/script_image.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_store.h"

void Put8(Bytes& b, uint8_t v) { b.push_back(v); }
// Shifting instead of copying memory makes the bytes the same on any host: 0x1234 becomes 34 12.
void Put16(Bytes& b, uint16_t v) {
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put64(Bytes& b, uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutText(Bytes& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
}
// The left side is taken by value and extended, so operations can be chained without changing the
// pieces.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace ex {
// An operation is the opcode, the operand's length in 16 bits, then the operand: B(5) becomes 42
// 01 00 05. A length above 65535 would be cut to its low 16 bits.
Bytes Op(uint8_t opcode, const Bytes& operand) {
    Bytes b{opcode};
    Put16(b, static_cast<uint16_t>(operand.size()));
    return b + operand;
}
Bytes B(int8_t v) { return Op('B', {static_cast<uint8_t>(v)}); }
Bytes W(int16_t v) {
    Bytes o;
    Put16(o, static_cast<uint16_t>(v));
    return Op('W', o);
}
Bytes I(int32_t v) {
    Bytes o;
    Put32(o, static_cast<uint32_t>(v));
    return Op('I', o);
}
Bytes L(int64_t v) {
    Bytes o;
    Put64(o, static_cast<uint64_t>(v));
    return Op('L', o);
}
Bytes F(double v) {
    Bytes o;
    Put64(o, std::bit_cast<uint64_t>(v));
    return Op('F', o);
}
// The text goes in as it is, so a backslash in it reaches the evaluator as the start of an escape,
// and a delimiter inside it would end the literal early.
Bytes Str(const std::string& text, char delimiter) {
    Bytes o{static_cast<uint8_t>(delimiter)};
    o.insert(o.end(), text.begin(), text.end());
    o.push_back(static_cast<uint8_t>(delimiter));
    return Op('M', o);
}
// Three bytes: the marker, then the number low byte first, so 1005 gives ED 03 after the marker.
static Bytes VariableOperand(uint16_t number, char marker) {
    Bytes o{static_cast<uint8_t>(marker)};
    Put16(o, number);
    return o;
}
Bytes Var(uint16_t number, char marker) { return Op('H', VariableOperand(number, marker)); }
// Opens a subscript list: the operations that follow are the subscripts, until Close ends it.
Bytes Sub(uint16_t number, char marker) { return Op('V', VariableOperand(number, marker)); }
Bytes Close() { return Op(')'); }
Bytes Whole(uint16_t number) { return Op('v', VariableOperand(number, ' ')); }
Bytes Bin(char op) { return Op(static_cast<uint8_t>(op)); }
}  // namespace ex

// Four sections are filled side by side: s1 has 4 bytes per command, s2 12 bytes per argument, s3
// the expression bytes and s4 a 4-byte line number per command. The arguments of all commands
// follow each other in s2, so the counts in s1 are what divides them among the commands.
Bytes ScriptFile(const std::vector<CommandSpec>& commands) {
    Bytes s1, s2, s3, s4;
    for (const CommandSpec& c : commands) {
        Put8(s1, c.mSlot);
        Put8(s1, static_cast<uint8_t>(c.mArgs.size()));
        Put16(s1, c.mExtra);
        Put32(s4, static_cast<uint32_t>(c.mLine));
        for (const ArgSpec& a : c.mArgs) {
            Put8(s2, a.mId);
            Put8(s2, 0);
            Put8(s2, a.mType);
            Put8(s2, a.mOperator);
            // A test can store a false length through mOverrideLength, or a false offset through
            // mOffsetShift, while the expression bytes stay as they are.
            Put32(s2, static_cast<uint32_t>(a.mOverrideLength ? a.mLength : static_cast<int32_t>(a.mExpr.size())));
            // The offset is the size of s3 before this expression is added, so it must be written
            // before the insert.
            Put32(s2, static_cast<uint32_t>(static_cast<int32_t>(s3.size()) + a.mOffsetShift));
            s3.insert(s3.end(), a.mExpr.begin(), a.mExpr.end());
        }
    }
    // The header comes to 32 bytes: 8 zero bytes, the command count, four section sizes and a zero
    // word.
    Bytes file(8, 0);
    Put32(file, static_cast<uint32_t>(commands.size()));
    for (const Bytes* s : {&s1, &s2, &s3, &s4}) Put32(file, static_cast<uint32_t>(s->size()));
    Put32(file, 0);
    for (Bytes* s : {&s1, &s2, &s3, &s4}) {
        // Scrambled with the published key, restarting at key byte 0 in every section.
        constexpr std::array<uint8_t, 4> key = ScriptKeyBytes();
        for (size_t i = 0; i < s->size(); ++i) (*s)[i] ^= key[i % 4];
        file = file + *s;
    }
    return file;
}

// After a 16-byte header come the commands with their arguments, 37 error texts and the key map.
// Names end in a zero byte and have no length, so a reader has to walk the entries in order to
// find what follows them.
Bytes CommandTableFile(const std::vector<CommandTableSpec>& commands, const Bytes& keyMap) {
    Bytes file(8, 0);
    Put32(file, static_cast<uint32_t>(commands.size()));
    Put32(file, 0);
    for (const CommandTableSpec& c : commands) {
        PutText(file, c.mName);
        Put8(file, static_cast<uint8_t>(c.mArgs.size()));
        for (const DescriptorSpec& d : c.mArgs) {
            PutText(file, d.mName);
            Put8(file, d.mKind);
            Put8(file, d.mRange);
        }
    }
    for (int e = 0; e < 37; ++e) PutText(file, "errno " + std::to_string(e));
    Bytes map = keyMap;
    // Brings the key map to exactly 256 bytes, so the default argument or a short map is filled up
    // with zeros. It is the last part of the file.
    map.resize(256, 0);
    return file + map;
}

// Makes slots 0 to 118. Those not set up below have a name and no arguments.
std::vector<CommandTableSpec> StandardCommands() {
    std::vector<CommandTableSpec> commands(119);
    for (size_t k = 0; k < commands.size(); ++k) commands[k].mName = "CMD_" + std::to_string(k);
    commands[0].mName = "ARGS_ONLY_0";
    commands[0].mArgs.push_back({"VALUE", 0, 0});
    // With VALUE at index 0, the argument at index n has range code n for 1 to 28. TEXT, RAW and
    // STORED follow at 29, 30 and 31.
    for (uint8_t code = 1; code <= 28; ++code) commands[0].mArgs.push_back({"R" + std::to_string(code), 0, code});
    commands[0].mArgs.push_back({"TEXT", 1, 0});
    commands[0].mArgs.push_back({"RAW", 2, 0});
    commands[0].mArgs.push_back({"STORED", 3, 0});
    for (size_t slot : {43, 44}) {
        commands[slot].mName = slot == 43 ? "GOTO" : "GOSUB";
        commands[slot].mArgs = {{"LABEL", 1, 0}, {"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}};
    }
    return commands;
}

// Labels are grouped by the top byte of their name's hash, with a table of 256 starting positions
// before them. The sort is stable, so labels sharing a top byte keep the order in which they were
// given.
Bytes LabelFile(const std::vector<LabelSpec>& labels) {
    std::vector<LabelSpec> sorted = labels;
    std::stable_sort(sorted.begin(), sorted.end(), [](const LabelSpec& a, const LabelSpec& b) {
        return (MurmurHash2(a.mName) >> 24) < (MurmurHash2(b.mName) >> 24);
    });
    Bytes file(8, 0);
    Put32(file, static_cast<uint32_t>(sorted.size()));
    for (uint32_t top = 0; top < 256; ++top) {
        // Finds the first label whose top byte isn't below this one. With two labels of top bytes
        // 5 and 9, entries 0 to 5 hold 0, 6 to 9 hold 1 and the rest hold 2, so an empty group
        // starts where the next one does.
        uint32_t first = 0;
        while (first < sorted.size() && (MurmurHash2(sorted[first].mName) >> 24) < top) ++first;
        Put32(file, first);
    }
    for (const LabelSpec& l : sorted) {
        // The length has one byte, so names must stay within 255 bytes.
        Put8(file, static_cast<uint8_t>(l.mName.size()));
        file.insert(file.end(), l.mName.begin(), l.mName.end());
        Put32(file, MurmurHash2(l.mName));
        Put32(file, static_cast<uint32_t>(l.mCommand));
        Put16(file, l.mScript);
        Put8(file, l.mBlockDepth);
        Put8(file, l.mLoopDepth);
    }
    return file;
}

Bytes VariableFile(const std::vector<VariableSpec>& variables) {
    Bytes file(8, 0);
    Put16(file, static_cast<uint16_t>(variables.size()));
    for (const VariableSpec& v : variables) {
        Put8(file, static_cast<uint8_t>(v.mScope));
        Put8(file, v.mCategory);
        Put16(file, v.mScript);
        Put16(file, v.mNumber);
        Put8(file, v.mType);
        Put8(file, static_cast<uint8_t>(v.mDims.size()));
        for (uint32_t d : v.mDims) Put32(file, d);
        // The type decides the form of the start value: 8 bytes for an integer or the bits of a
        // real, otherwise a 16-bit length and an expression.
        if (v.mType == 1) Put64(file, static_cast<uint64_t>(v.mInt));
        else if (v.mType == 2) Put64(file, std::bit_cast<uint64_t>(v.mReal));
        else {
            Put16(file, static_cast<uint16_t>(v.mStringExpr.size()));
            file = file + v.mStringExpr;
        }
    }
    return file;
}

// The file has the version first, then the highest variable and the count, unlike the order of the
// parameters.
Bytes ScriptSetFile(int32_t highestVariable, int32_t count, int32_t version) {
    Bytes file(4, 0);
    Put32(file, static_cast<uint32_t>(version));
    Put32(file, static_cast<uint32_t>(highestVariable));
    Put32(file, static_cast<uint32_t>(count));
    return file;
}

Bytes ScriptListFile(const std::vector<std::string>& names) {
    Bytes file(8, 0);
    Put32(file, static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        Put32(file, static_cast<uint32_t>(i));
        Put32(file, static_cast<uint32_t>(names[i].size()));
        file.insert(file.end(), names[i].begin(), names[i].end());
        // Appends 16 zero bytes after the name.
        file.resize(file.size() + 16, 0);
        Put32(file, static_cast<uint32_t>(100 + i));
    }
    return file;
}

namespace {

// The commands of the script machine alone: those whose whole work is their arguments, and
// those that do nothing.
template <uint32_t... Slots>
void BindArgumentsOnly() {
    (SetCommandHandler(Slots, &ArgumentsOnlyCommand<Slots>), ...);
}

void BindScriptMachineCommands() {
    BindArgumentsOnly<0, 7, 16, 67, 68, 69, 74, 86, 99>();
    for (uint32_t slot : {9u, 52u, 75u, 78u, 80u, 81u, 82u}) SetCommandHandler(slot, &NoOperationCommand);
}

}  // namespace

void ScriptFixture::SetUp() {
    ui::SetHeadless(true);
    ResetShellState();
    ResetErrorReportState();
    ResetScriptState();
    ResetConfigState();
    BuildExpressionTables();
    g_GameWidth = 640;
    g_GameHeight = 480;
    ASSERT_EQ(ParseCommandTable(CommandTableFile(StandardCommands())), 0);
    BindScriptMachineCommands();
    SetUpScripts(2);
}

// Shell and configuration state are left alone; the next SetUp resets them.
void ScriptFixture::TearDown() {
    ResetScriptState();
    ResetErrorReportState();
}

// Names the scripts s0.kss, s1.kss and so on, and gives the parser the set file before the list.
void ScriptFixture::SetUpScripts(uint32_t scriptCount, int32_t highestVariable) {
    ASSERT_EQ(ParseScriptSetFile(ScriptSetFile(highestVariable)), 0);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < scriptCount; ++i) names.push_back("s" + std::to_string(i) + ".kss");
    ASSERT_EQ(ParseScriptList(ScriptListFile(names)), 0);
}

void ScriptFixture::LoadScript(uint32_t n, const std::vector<CommandSpec>& commands) {
    // Success is 1 for this call, while the parsers above return 0.
    ASSERT_EQ(BuildScriptImage(n, ScriptFile(commands)), 1);
}

// Hands over the numbers and empties the list, so a second call in a row gives nothing. Checks
// made one after another rely on this.
std::vector<int32_t> ScriptFixture::Reports() {
    std::vector<int32_t> numbers;
    for (const ErrorReportRecord& r : ReportedErrors()) numbers.push_back(r.mNumber);
    ResetErrorReportState();
    return numbers;
}

namespace {
// Sets type and sizes before the variable is declared, as each Declare helper does. The type is 1
// for integer, 2 for real and 3 for text, and must match the declare call that follows.
void Shape(uint32_t number, const std::vector<int32_t>& dims, uint8_t type) {
    SetVariableShape(number, 1, type, dims.data(), static_cast<uint8_t>(dims.size()));
}
}  // namespace

void ScriptFixture::DeclareIntVar(uint32_t number, std::vector<int32_t> dims, int64_t value) {
    Shape(number, dims, 1);
    ASSERT_EQ(DeclareInt(number, value), 0);
}
void ScriptFixture::DeclareRealVar(uint32_t number, std::vector<int32_t> dims, double value) {
    Shape(number, dims, 2);
    ASSERT_EQ(DeclareReal(number, value), 0);
}
void ScriptFixture::DeclareStringVar(uint32_t number, std::vector<int32_t> dims, const std::string& value) {
    Shape(number, dims, 3);
    ASSERT_EQ(DeclareString(number, value.data(), value.size()), 0);
}
