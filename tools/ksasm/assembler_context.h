#pragma once
// The state of one assembly, shared by the declaration pass (declarations.cpp), the command
// pass (statements.cpp) and the driver that writes the files (assembler.cpp).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assembler.h"
#include "kbnwrite/command_language.h"
#include "kbnwrite/config_file.h"
#include "expression_compiler.h"
#include "lexer.h"
#include "script_builder.h"
#include "kbnwrite/variable_file.h"

namespace ksasm {
using namespace kbnwrite;

struct Variable {
    std::string mName;  // UTF-8 source name
    VariableInfo mInfo;
    int mScript = -1;   // the script a local variable belongs to, -1 for globals
    VariableRecord mRecord;
};

struct Label {
    std::string mName;  // Shift-JIS
    std::string mSourceName;
    int mScript = 0;
    int32_t mCommand = 0;
    uint8_t mBlockDepth = 0;
    uint8_t mLoopDepth = 0;
    std::string mFile;
    int mLine = 0;
};

// A constant label name a jump names, checked once every label is known.
struct LabelUse {
    std::string mName;  // Shift-JIS
    std::string mFile;
    int mLine = 0;
};

struct Statement {
    std::string mFile;  // the file the line came from
    int mLine = 0;
    std::string mText;
};

struct Block {
    bool mIsLoop = false;
    size_t mHead = 0;  // the IF or LOOP command
    // The jump target still open: the next branch of an IF chain (command, argument).
    std::optional<std::pair<size_t, size_t>> mPendingBranch;
    bool mHasElse = false;
    bool mEndless = false;  // a LOOP without a count
    int mLine = 0;
};

struct ScriptState {
    const SourceFile* mSource = nullptr;
    std::vector<Statement> mStatements;  // lines for the command pass
    ScriptBuilder mBuilder;
    std::vector<Block> mBlocks;
    int32_t mValue = 0;
    bool mValueSet = false;
    // Whether the last command written leaves the script (END_PROGRAM, a jump, RETURN,
    // THREAD_END, the END of an endless LOOP), and its line.
    bool mEndsFlow = false;
    int mLastLine = 0;
};

// No warnings wanted: what an assembly for another purpose (the debugger's symbols) checks.
inline const AssembleChecks kNoChecks{};

class AssemblerContext {
public:
    AssemblerContext(const std::vector<SourceFile>& sources, const IncludeReader& includes,
                     std::vector<std::string>& errors, const AssembleChecks& checks = kNoChecks);

    bool Run(CompiledData& out);

    // Declaration pass (declarations.cpp).
    void DeclareFile(int script, const std::string& file, const std::string& text, int includeDepth);
    void Project(const std::vector<Token>& tokens);
    void ScriptValue(int script, const std::vector<Token>& tokens);
    void Var(int script, const std::vector<Token>& tokens);
    void SystemVar(const std::vector<Token>& tokens);
    bool ParseShape(const std::vector<Token>& tokens, size_t& pos, Variable& var, int64_t minimumSize);
    bool NameIsFree(const std::string& name, int script);

    // Command pass (statements.cpp).
    void CompileStatement(int script, const Statement& statement);
    void FinishScript(int script);
    bool ParseArguments(int script, uint8_t slot, const std::vector<Token>& tokens, size_t pos,
                        std::vector<BuiltArgument>& out);
    bool SpecialRecord(uint8_t slot, const std::vector<Token>& tokens, size_t pos, BuiltArgument& out);
    void DeclareLabel(int script, const std::string& name);
    bool LabelBytes(const std::string& name, std::string& out);

    // Shared helpers.
    void Error(const std::string& file, int line, const std::string& message);
    void Error(const std::string& message) { Error(mFile, mLine, message); }
    void Warning(const std::string& file, int line, const std::string& message);
    void Warning(const std::string& message) { Warning(mFile, mLine, message); }
    // The warnings an argument can earn: a text where a number belongs, a missing file.
    void CheckArgument(const CommandDefinition& command, const ArgumentDefinition& def,
                       const CompiledExpression& expr, uint8_t explicitType);
    const VariableInfo* Lookup(int script, std::string_view name) const;
    // Compiles an expression at tokens[pos] with an optional type prefix ("int:", "real:",
    // "str:", "realstr:"); `type` receives the prefix's expression type or 0.
    bool ParseTypedExpression(int script, const std::vector<Token>& tokens, size_t& pos, CompiledExpression& out,
                              uint8_t& type);
    bool ConstantInteger(const std::vector<Token>& tokens, size_t& pos, int64_t& value);

    const std::vector<SourceFile>& mSources;
    const IncludeReader& mIncludes;
    std::vector<std::string>& mErrors;
    const AssembleChecks& mChecks;
    const CommandLanguage& mLanguage;

    std::string mFile;  // location of the line being handled
    int mLine = 0;

    std::vector<ScriptState> mScripts;
    std::vector<Variable> mVariables;
    std::map<std::string, size_t> mGlobalNames;                   // name -> index in mVariables
    std::vector<std::map<std::string, size_t>> mLocalNames;       // per script
    uint32_t mNextUserVariable = 1000;
    std::vector<bool> mSystemNumbers = std::vector<bool>(1000);
    std::vector<Label> mLabels;
    std::map<std::string, size_t> mLabelIndex;                    // Shift-JIS name -> index
    std::vector<LabelUse> mLabelUses;
    ConfigData mConfig;
    int32_t mPublishedCount = 0;
    bool mPublishedCountSet = false;
    std::map<std::string, bool> mProjectKeys;
};

}  // namespace ksasm
