// The driver: the declaration pass over every source, the command pass, the checks that need
// the whole project, and the compiled data files.

#include "assembler.h"

#include <cstdio>

#include "assembler_context.h"
#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "error_texts.h"
#include "kbnwrite/command_table_file.h"
#include "kbnwrite/label_file.h"
#include "kbnwrite/script_set_file.h"

// The bytes of system.kss, embedded at build time.
extern const unsigned char kSystemIncludeText[];
// FindBuiltinInclude copies exactly this many bytes, so the embedded text needs no terminator.
extern const size_t kSystemIncludeTextSize;

namespace ksasm {
using namespace kbnwrite;

// The context keeps references to its arguments, so they must outlive it.
AssemblerContext::AssemblerContext(const std::vector<SourceFile>& sources, const IncludeReader& includes,
                                   std::vector<std::string>& errors, const AssembleChecks& checks)
    : mSources(sources), mIncludes(includes), mErrors(errors), mChecks(checks), mLanguage(BuiltinCommandLanguage()) {}

// Messages past the hundredth are dropped. The list is still not empty then, which is what Run
// tests to refuse the sources.
void AssemblerContext::Error(const std::string& file, int line, const std::string& message) {
    if (mErrors.size() < 100) mErrors.push_back(file + ":" + std::to_string(line) + ": " + message);
}

// A null warning list turns warnings off. They never enter mErrors, so they cannot make an
// assembly fail.
void AssemblerContext::Warning(const std::string& file, int line, const std::string& message) {
    if (mChecks.mWarnings != nullptr && mChecks.mWarnings->size() < 100)
        mChecks.mWarnings->push_back(file + ":" + std::to_string(line) + ": warning: " + message);
}

// A script's local variable hides a global of the same name; a negative `script` looks at globals
// only. The pointer leads into mVariables and is no longer valid once that vector grows, so it
// must not be kept across a declaration.
const VariableInfo* AssemblerContext::Lookup(int script, std::string_view name) const {
    std::string key(name);
    if (script >= 0) {
        const auto& locals = mLocalNames[static_cast<size_t>(script)];
        auto local = locals.find(key);
        if (local != locals.end()) return &mVariables[local->second].mInfo;
    }
    auto global = mGlobalNames.find(key);
    return global == mGlobalNames.end() ? nullptr : &mVariables[global->second].mInfo;
}

bool AssemblerContext::ParseTypedExpression(int script, const std::vector<Token>& tokens, size_t& pos,
                                            CompiledExpression& out, uint8_t& type) {
    std::unique_ptr<Expr> tree;
    std::string error;
    // The steps run in this order and stop at the first failure, so the tree is compiled only
    // after a successful parse. The message gets the location in mFile and mLine, which must
    // already be set to the current line.
    if (!ParseTypePrefix(tokens, pos, type, error) || !ParseExpression(tokens, pos, tree, error) ||
        !CompileExpression(*tree, [&](std::string_view name) { return Lookup(script, name); }, out, error)) {
        Error(error);
        return false;
    }
    return true;
}

// Reads a number with an optional minus; `pos` moves, by one or two tokens, only on success.
// Decimal 9223372036854775808 is accepted only after a minus, where it gives INT64_MIN.
// Hexadecimal may use all 64 bits, so 0xFFFFFFFFFFFFFFFF becomes -1. The negation is done unsigned
// because the signed one would overflow for INT64_MIN.
bool AssemblerContext::ConstantInteger(const std::vector<Token>& tokens, size_t& pos, int64_t& value) {
    bool negative = tokens[pos].mKind == TokenKind::Symbol && tokens[pos].mText == "-";
    const Token& t = tokens[pos + (negative ? 1 : 0)];
    constexpr uint64_t kLargest = static_cast<uint64_t>(INT64_MAX);
    if (t.mKind != TokenKind::Integer || (!t.mHex && t.mInteger > kLargest + (negative ? 1 : 0))) {
        Error(t.mKind == TokenKind::Integer ? "the number does not fit in 64 bits" : "expected a number");
        return false;
    }
    value = static_cast<int64_t>(negative ? uint64_t{0} - t.mInteger : t.mInteger);
    pos += negative ? 2 : 1;
    return true;
}

// Runs both passes over all sources and collects their mistakes before giving up, so one run can
// report many. `out` is first touched after the last check that can fail.
bool AssemblerContext::Run(CompiledData& out) {
    if (mLanguage.mCommands.size() != kbn::kCommandSlotCount) {
        mErrors.push_back("ksasm: the built-in command definitions are damaged");
        return false;
    }
    // Label records hold the script number in 16 bits, which allows scripts 0 to 65535.
    if (mSources.empty() || mSources.size() > 65536) {
        mErrors.push_back(mSources.empty() ? "ksasm: no source files" : "ksasm: more than 65536 source files");
        return false;
    }
    // Both vectors are indexed by script number and get their full size before the first
    // declaration, since Lookup reads a script's local names without a range check.
    mScripts.resize(mSources.size());
    mLocalNames.resize(mSources.size());
    for (size_t i = 0; i < mSources.size(); ++i) {
        mScripts[i].mSource = &mSources[i];
        DeclareFile(static_cast<int>(i), mSources[i].mPath, mSources[i].mText, 0);
    }
    // This pass starts only when every source has been declared, so a script can use a global
    // variable declared in a later source.
    for (size_t i = 0; i < mScripts.size(); ++i) {
        for (const Statement& statement : mScripts[i].mStatements) CompileStatement(static_cast<int>(i), statement);
        FinishScript(static_cast<int>(i));
    }
    // Jumps can name labels further down or in another script, so the names are checked once all
    // commands are compiled.
    for (const LabelUse& use : mLabelUses)
        if (!mLabelIndex.count(use.mName))
            Error(use.mFile, use.mLine, "the label *" + Cp932ToUtf8(use.mName) + " is not defined");
    if (mVariables.size() > UINT16_MAX)
        Error(mSources[0].mPath, 1, "more than 65535 variable declarations do not fit the variable file");
    if (!mLabelIndex.count(kbn::kSystemStartLabel))
        Error(mSources[0].mPath, 1, "there is no label *SYSTEM_START: the SYSTEM thread has nowhere to start");
    if (!mErrors.empty()) return false;

    std::vector<ScriptListEntry> list;
    for (size_t i = 0; i < mScripts.size(); ++i) {
        // List entries follow the source order, so an entry's number is also the index of its
        // script.
        std::optional<std::string> name = Utf8ToCp932Strict(mSources[i].mScriptName);
        if (!name) {
            Error(mSources[i].mPath, 1, "the file name has a character without a Shift-JIS form");
            return false;
        }
        list.push_back({static_cast<int32_t>(i), std::move(*name), std::nullopt, mScripts[i].mValue});
    }
    ErrorTableData errorTable;
    std::string error;
    if (!BuildErrorTable(errorTable, error)) {
        mErrors.push_back("ksasm: " + error);
        return false;
    }

    out.mFiles.clear();
    out.mFiles.push_back({kbn::kErrorTableName, WriteErrorTableFile(errorTable)});
    out.mFiles.push_back({kbn::kCommandTableName, WriteCommandTableFile(CommandTableFromLanguage(mLanguage))});
    ScriptSetData set;
    // User variables are numbered from 1000, so without any the highest is 999; when the next free
    // number is 1003, it is 1002.
    set.mHighestVariable = static_cast<int32_t>(std::max<uint32_t>(999, mNextUserVariable - 1));
    set.mPublishedCount = mPublishedCount;
    out.mFiles.push_back({kbn::kScriptSetName, WriteScriptSetFile(set)});
    out.mFiles.push_back({kbn::kScriptListName, WriteScriptListFile({kScriptListTag, std::nullopt, std::move(list)})});
    VariableFileData variables;
    for (const Variable& var : mVariables) variables.mRecords.push_back(var.mRecord);
    out.mFiles.push_back({kbn::kVariableFileName, WriteVariableFile(variables)});
    std::vector<LabelRecord> labels;
    for (const Label& label : mLabels)
        labels.push_back({label.mName, std::nullopt, label.mCommand, static_cast<uint16_t>(label.mScript),
                          label.mBlockDepth, label.mLoopDepth});
    out.mFiles.push_back({kbn::kLabelFileName, WriteLabelFile(BuildLabelFile(std::move(labels)))});
    out.mFiles.push_back({kbn::kConfigName, WriteConfigFile(mConfig)});
    for (size_t i = 0; i < mScripts.size(); ++i) {
        // One more byte for the terminator that snprintf writes.
        char name[kbn::kScriptNameLength + 1];
        std::snprintf(name, sizeof name, kbn::kScriptNameFormat, static_cast<int>(i));
        out.mFiles.push_back({name, WriteScriptFile(mScripts[i].mBuilder.Finish())});
    }
    return true;
}

// Both message lists are emptied first, so a caller can reuse them, and each call gets a new
// context, so no names or numbers carry over from an earlier assembly.
bool Assemble(const std::vector<SourceFile>& sources, const IncludeReader& includes, CompiledData& out,
              std::vector<std::string>& errors, const AssembleChecks& checks) {
    errors.clear();
    if (checks.mWarnings != nullptr) checks.mWarnings->clear();
    AssemblerContext context(sources, includes, errors, checks);
    return context.Run(out);
}

bool FindBuiltinInclude(const std::string& name, std::string& text) {
    // The name must match exactly, including case; for other names `text` is left alone.
    if (name != "system.kss") return false;
    text.assign(reinterpret_cast<const char*>(kSystemIncludeText), kSystemIncludeTextSize);
    return true;
}

}  // namespace ksasm
