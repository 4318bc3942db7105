#pragma once
// Small writers of compiled data for the script machine's tests, and a fixture that gives
// each test a clean engine with a command table, a script list and a variable store.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Little-endian appends.
void Put8(Bytes& b, uint8_t v);
void Put16(Bytes& b, uint16_t v);
void Put32(Bytes& b, uint32_t v);
void Put64(Bytes& b, uint64_t v);
void PutText(Bytes& b, const std::string& text);  // with its zero byte
Bytes operator+(Bytes a, const Bytes& b);

// Expression instructions.
namespace ex {
Bytes Op(uint8_t opcode, const Bytes& operand = {});
Bytes B(int8_t v);
Bytes W(int16_t v);
Bytes I(int32_t v);
Bytes L(int64_t v);
Bytes F(double v);
Bytes Str(const std::string& text, char delimiter = '"');
Bytes Var(uint16_t number, char marker = ' ');
Bytes Sub(uint16_t number, char marker = ' ');
Bytes Close();
Bytes Whole(uint16_t number);
Bytes Bin(char op);  // an operator or conversion without operand
}  // namespace ex

struct ArgSpec {
    uint8_t mId = 0;
    uint8_t mType = 1;
    Bytes mExpr{};
    uint8_t mOperator = 0;
    bool mOverrideLength = false;  // structural: the length field holds mLength
    int32_t mLength = 0;
    int32_t mOffsetShift = 0;      // moves the offset (damaged records)
};

struct CommandSpec {
    uint8_t mSlot = 0;
    std::vector<ArgSpec> mArgs{};
    uint16_t mExtra = 0;
    int32_t mLine = 1;
};

// A compiled script file, scrambled as stored.
Bytes ScriptFile(const std::vector<CommandSpec>& commands);

struct DescriptorSpec {
    std::string mName;
    uint8_t mKind;
    uint8_t mRange;
};
struct CommandTableSpec {
    std::string mName;
    std::vector<DescriptorSpec> mArgs;
};
Bytes CommandTableFile(const std::vector<CommandTableSpec>& commands, const Bytes& keyMap = {});
// 119 slots; slot 0 has VALUE (num 0), R1..R28 (num, range code n), TEXT (str), RAW (raw) and
// STORED (kind 3); slots 43 and 44 take a string label at id 0 and numbers at 1..3.
std::vector<CommandTableSpec> StandardCommands();

struct LabelSpec {
    std::string mName;
    int32_t mCommand = 0;
    uint16_t mScript = 0;
    uint8_t mBlockDepth = 0;
    uint8_t mLoopDepth = 0;
};
// Records in order of the hash's top byte; an empty bucket points at the next label.
Bytes LabelFile(const std::vector<LabelSpec>& labels);

struct VariableSpec {
    int8_t mScope = 1;
    uint8_t mCategory = 1;
    uint16_t mScript = 0;
    uint16_t mNumber = 1000;
    uint8_t mType = 1;
    std::vector<uint32_t> mDims{};
    int64_t mInt = 0;
    double mReal = 0.0;
    Bytes mStringExpr{};
};
Bytes VariableFile(const std::vector<VariableSpec>& variables);
Bytes ScriptSetFile(int32_t highestVariable, int32_t count = 0, int32_t version = 481);
Bytes ScriptListFile(const std::vector<std::string>& names);

class ScriptFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scripts named "s0.kss", "s1.kss", ...; a store of variables 0..highest.
    void SetUpScripts(uint32_t scriptCount, int32_t highestVariable = 1100);
    // Builds script n and makes a thread context for it at command 0 (not in the tree).
    void LoadScript(uint32_t n, const std::vector<CommandSpec>& commands);
    // The numbers of the reports since the last call.
    std::vector<int32_t> Reports();
    void DeclareIntVar(uint32_t number, std::vector<int32_t> dims, int64_t value);
    void DeclareRealVar(uint32_t number, std::vector<int32_t> dims, double value);
    void DeclareStringVar(uint32_t number, std::vector<int32_t> dims, const std::string& value);
};
