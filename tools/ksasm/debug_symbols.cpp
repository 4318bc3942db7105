/*
 * Runs the assembler over a project's sources, or only its declaration pass over the built-in
 * system include, and copies variable names and line tables out of the context before it is
 * destroyed. Typed watch expressions go from tokens through an optional type prefix and a tree to
 * bytecode, and the first stage that fails supplies the message.
 */
#include "debug_symbols.h"

#include "assembler_context.h"
#include "common/kbn_layout.h"
#include "lexer.h"

namespace ksasm {

namespace {

void CopyVariables(const AssemblerContext& context, ProjectSymbols& out) {
    for (const Variable& var : context.mVariables) out.mVariables.push_back({var.mName, var.mInfo, var.mScript});
}

}  // namespace

const SymbolVariable* ProjectSymbols::Find(int script, std::string_view name) const {
    const SymbolVariable* global = nullptr;
    for (const SymbolVariable& var : mVariables) {
        if (var.mName != name) continue;
        // A matching local ends the search at once, while a global is only remembered, because the
        // local may be declared after it. A negative `script` can find globals only.
        if (var.mScript == script && script >= 0) return &var;
        if (var.mScript < 0 && global == nullptr) global = &var;
    }
    return global;
}

const SymbolVariable* ProjectSymbols::FindNumber(uint32_t number) const {
    for (const SymbolVariable& var : mVariables)
        if (var.mInfo.mNumber == number) return &var;
    return nullptr;
}

bool CollectProjectSymbols(const std::vector<SourceFile>& sources, const IncludeReader& includes,
                           ProjectSymbols& out, std::vector<std::string>& errors) {
    errors.clear();
    AssemblerContext context(sources, includes, errors);
    CompiledData data;
    // Returning before `out` is reset leaves the caller's previous symbols intact when the sources
    // do not assemble.
    if (!context.Run(data)) return false;
    out = ProjectSymbols{};
    CopyVariables(context, out);
    // One table is pushed per script in order, so an index into mLines is the script number.
    for (const ScriptState& script : context.mScripts) out.mLines.push_back(script.mBuilder.Finish().mLines);
    return true;
}

ProjectSymbols BuiltinSystemSymbols() {
    ProjectSymbols out;
    std::string text;
    if (!FindBuiltinInclude("system.kss", text)) return out;
    const std::vector<SourceFile> sources{{"<ksasm>/system.kss", "system.kss", {}}};
    std::vector<std::string> errors;
    AssemblerContext context(sources, [](const std::string&, const std::string&, std::string&, std::string&) { return false; },
                             errors);
    // Run is not called here, so the slots that DeclareFile indexes with script 0 are made by
    // hand. Depth 1 marks the text as an include, which admits declarations only.
    context.mScripts.resize(1);
    context.mLocalNames.resize(1);
    context.DeclareFile(0, sources[0].mPath, text, 1);
    CopyVariables(context, out);
    return out;
}

bool CompileWatchExpression(std::string_view text, const VariableLookup& lookup, CompiledExpression& out,
                            uint8_t& type, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens, error)) return false;
    if (tokens.empty() || tokens[0].mKind == TokenKind::End) {
        error = "an empty expression";
        return false;
    }
    size_t pos = 0;
    std::unique_ptr<Expr> tree;
    if (!ParseTypePrefix(tokens, pos, type, error) || !ParseExpression(tokens, pos, tree, error)) return false;
    // The parser stops quietly before a token it cannot use, so "a, b" would pass as "a" without
    // this check.
    if (tokens[pos].mKind != TokenKind::End) {
        error = "unexpected " + tokens[pos].mText + " after the expression";
        return false;
    }
    if (!CompileExpression(*tree, lookup, out, error)) return false;
    if (type == 0) type = DefaultExpressionType(out, kbn::kValueNumeric);
    return true;
}

}  // namespace ksasm
