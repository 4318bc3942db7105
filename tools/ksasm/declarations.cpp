// The declaration pass: project settings, script values, variables and system variables, and
// the includes that hold them. Every other line is kept for the command pass.

#include <limits>

#include "assembler_context.h"
#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "project_settings.h"
#include "source_lines.h"

namespace ksasm {

namespace {

// A file at depth 8 may still declare things but not include another, which ends the recursion of
// a file that includes itself.
constexpr int kMaxIncludeDepth = 8;

bool IsSymbol(const Token& t, std::string_view text) { return t.mKind == TokenKind::Symbol && t.mText == text; }
bool IsWord(const Token& t, std::string_view text) { return t.mKind == TokenKind::Identifier && t.mText == text; }

bool ParseValueType(const Token& t, uint8_t& type) {
    if (IsWord(t, "int")) type = kbn::kTypeInt;
    else if (IsWord(t, "real")) type = kbn::kTypeReal;
    else if (IsWord(t, "str")) type = kbn::kTypeString;
    else return false;
    return true;
}

// The result is a view into the argument's characters. A line of blanks gives an empty view, since
// substr with npos would throw.
std::string_view TrimLeft(std::string_view s) {
    size_t first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

}  // namespace

// Handles one line at a time and hands each declaration word to its own method. Most failures cost
// only their line, so one pass can report many errors. An include recurses with the same script
// number, which makes an included "var local" belong to the including script.
void AssemblerContext::DeclareFile(int script, const std::string& file, const std::string& text, int includeDepth) {
    for (const SourceLine& line : SplitSourceLines(text)) {
        // Set again for every line, because a nested DeclareFile leaves both members pointing into
        // the included file, and later errors would name the wrong place.
        mFile = file;
        mLine = line.mNumber;
        std::string_view content = TrimLeft(line.mText);
        if (content.empty() || content.substr(0, 2) == "//") continue;
        std::vector<Token> tokens;
        std::string error;
        // A line that starts with ">" skips the lexer, and the empty token that stands in for its
        // first word matches no keyword. It is therefore kept as a statement at depth 0 and
        // refused inside an include.
        bool isMessage = content.front() == '>';
        if (!isMessage && !Tokenize(content, tokens, error)) {
            Error(error);
            continue;
        }
        const Token& first = isMessage ? Token{} : tokens[0];
        if (IsWord(first, "project")) {
            Project(tokens);
        } else if (IsWord(first, "script")) {
            ScriptValue(script, tokens);
        } else if (IsWord(first, "var")) {
            Var(script, tokens);
        } else if (IsWord(first, "sysvar")) {
            SystemVar(tokens);
        } else if (IsWord(first, "include")) {
            // The third token is read only once the second is known to be a string, so the closing
            // End token keeps the index within the list.
            if (tokens[1].mKind != TokenKind::String || tokens[2].mKind != TokenKind::End) {
                Error("expected include \"FILE\"");
                continue;
            }
            if (includeDepth >= kMaxIncludeDepth) {
                Error("includes are nested too deeply");
                continue;
            }
            // The name is written as Shift-JIS by the lexer; the file system wants UTF-8.
            std::string name = Cp932ToUtf8(tokens[1].mText);
            std::string path, included;
            if (!mIncludes(file, name, path, included)) {
                Error("cannot find the include file " + name);
                continue;
            }
            // The path the reader returned, not the name as written, becomes the file of the
            // nested lines, both in messages and when they include further files.
            DeclareFile(script, path, included, includeDepth + 1);
        } else if (includeDepth > 0) {
            Error("an include file holds declarations only (project, script, var, sysvar, include)");
        } else {
            // The text is stored untrimmed with its own file and line number, so the command pass
            // can still report where it came from.
            mScripts[static_cast<size_t>(script)].mStatements.push_back({file, line.mNumber, line.mText});
        }
        // After a nested call gives up here, the caller reaches the same check and returns too, so
        // the whole chain of includes unwinds.
        if (mErrors.size() >= 100) return;
    }
}

// Reads "KEY=value" pairs separated by commas and applies each as soon as it is read, so the
// settings before a faulty one stay in mConfig. The loop tests for End right after a comma, hence
// "A=1," is accepted.
void AssemblerContext::Project(const std::vector<Token>& tokens) {
    size_t pos = 1;
    while (tokens[pos].mKind != TokenKind::End) {
        if (tokens[pos].mKind != TokenKind::Identifier || !IsSymbol(tokens[pos + 1], "=")) {
            Error("expected KEY=value in the project settings");
            return;
        }
        std::string key = tokens[pos].mText;
        pos += 2;
        ProjectValue value;
        if (tokens[pos].mKind == TokenKind::String) {
            value.mIsText = true;
            value.mText = tokens[pos++].mText;
        } else if (!ConstantInteger(tokens, pos, value.mInt)) {
            return;
        }
        // Indexing creates a missing key as false, so a first use passes. The map is a member,
        // which catches a repeat on another project line or in an include as well.
        if (mProjectKeys[key]) {
            Error("the project setting " + key + " is given twice");
            return;
        }
        mProjectKeys[key] = true;
        std::string error;
        // Works on a copy, so mPublishedCount changes only when the setting was accepted.
        int32_t published = mPublishedCount;
        if (!ApplyProjectSetting(key, value, mConfig, published, error)) {
            Error(error);
            return;
        }
        mPublishedCount = published;
        if (IsSymbol(tokens[pos], ",")) ++pos;
        else if (tokens[pos].mKind != TokenKind::End) {
            Error("expected \",\" between project settings");
            return;
        }
    }
}

void AssemblerContext::ScriptValue(int script, const std::vector<Token>& tokens) {
    size_t pos = 3;
    int64_t value = 0;
    if (!IsWord(tokens[1], "VALUE") || !IsSymbol(tokens[2], "=")) {
        Error("expected script VALUE=number");
        return;
    }
    if (!ConstantInteger(tokens, pos, value)) return;
    if (tokens[pos].mKind != TokenKind::End) {
        Error("unexpected text after the script value");
        return;
    }
    // The flag belongs to the script, not to the file, so a value given in an include and another
    // in the script itself count as two.
    ScriptState& state = mScripts[static_cast<size_t>(script)];
    if (state.mValueSet) {
        Error("the script value is given twice");
        return;
    }
    state.mValue = static_cast<int32_t>(value);
    state.mValueSet = true;
}

// "TYPE NAME [a, b, ...] [category N]" of a declaration. System variables need at least one
// element per dimension (the engine allocates them at start-up).
bool AssemblerContext::ParseShape(const std::vector<Token>& tokens, size_t& pos, Variable& var,
                                  int64_t minimumSize) {
    VariableRecord& record = var.mRecord;
    if (!ParseValueType(tokens[pos], record.mType)) {
        Error("expected the value type int, real or str");
        return false;
    }
    ++pos;
    if (tokens[pos].mKind != TokenKind::Identifier) {
        Error("expected a variable name");
        return false;
    }
    var.mName = tokens[pos++].mText;
    if (IsSymbol(tokens[pos], "[")) {
        ++pos;
        // Each round reads one size and then needs "," to go on or "]" to stop: "[2, 3]" leaves
        // mDims as {2, 3}. Var passes a minimum of 0 and SystemVar a minimum of 1.
        for (;;) {
            int64_t size = 0;
            if (!ConstantInteger(tokens, pos, size)) return false;
            if (size < minimumSize || size > std::numeric_limits<uint32_t>::max()) {
                Error("a dimension size must lie in " + std::to_string(minimumSize) + "..4294967295");
                return false;
            }
            record.mDims.push_back(static_cast<uint32_t>(size));
            if (IsSymbol(tokens[pos], ",")) {
                ++pos;
                continue;
            }
            if (!IsSymbol(tokens[pos], "]")) {
                Error("expected \"]\" after the dimensions");
                return false;
            }
            ++pos;
            break;
        }
        // Checked after the closing bracket, so a longer list is read to its end before it is
        // refused.
        if (record.mDims.size() > kbn::kMaxDimensions) {
            Error("a variable has at most 8 dimensions");
            return false;
        }
    }
    // On success `pos` stands at the first token after the shape. Var looks there for "=", and
    // SystemVar accepts nothing but the end of the line.
    if (IsWord(tokens[pos], "category")) {
        ++pos;
        int64_t category = 0;
        if (!ConstantInteger(tokens, pos, category)) return false;
        if (category < 1 || category > 4) {
            Error("the category must be 1, 2, 3 or 4");
            return false;
        }
        record.mCategory = static_cast<uint8_t>(category);
    }
    return true;
}

// A global name must be new everywhere; a local one among the globals and its own script.
bool AssemblerContext::NameIsFree(const std::string& name, int script) {
    // Two scripts may each have a local "i", but a global "i" is refused once either exists.
    // Searching every script's locals for a new global catches the clash in either order of
    // declaration.
    bool taken = mGlobalNames.count(name) > 0;
    if (script >= 0) taken = taken || mLocalNames[static_cast<size_t>(script)].count(name) > 0;
    else
        for (const auto& locals : mLocalNames) taken = taken || locals.count(name) > 0;
    if (taken) Error("the variable " + name + " is declared twice");
    return !taken;
}

// Reads the scope word (global when there is none), the shape and an optional initial value, and
// registers the variable only after the last check. A rejected declaration thus uses up neither a
// name nor a number.
void AssemblerContext::Var(int script, const std::vector<Token>& tokens) {
    size_t pos = 1;
    Variable var;
    var.mRecord.mScope = kbn::kScopeGlobal;
    if (IsWord(tokens[pos], "global")) {
        ++pos;
    } else if (IsWord(tokens[pos], "local")) {
        var.mRecord.mScope = kbn::kScopeScriptLocal;
        var.mScript = script;
        ++pos;
    } else if (IsWord(tokens[pos], "keep")) {
        var.mRecord.mScope = kbn::kScopeKept;
        ++pos;
    }
    if (!ParseShape(tokens, pos, var, 0)) return;
    if (IsSymbol(tokens[pos], "=")) {
        ++pos;
        // A string's initial value is stored as compiled expression bytes, whereas numeric types
        // below store a plain constant.
        if (var.mRecord.mType == kbn::kTypeString) {
            CompiledExpression initial;
            uint8_t type = 0;
            if (!ParseTypedExpression(script, tokens, pos, initial, type)) return;
            if (initial.mBytes.size() > UINT16_MAX) {
                Error("the initial value is too long");
                return;
            }
            var.mRecord.mStringExpression = std::move(initial.mBytes);
        } else {
            bool negative = IsSymbol(tokens[pos], "-");
            if (negative) ++pos;
            const Token& t = tokens[pos];
            if (var.mRecord.mType == kbn::kTypeReal && t.mKind == TokenKind::Real) {
                var.mRecord.mReal = negative ? -t.mReal : t.mReal;
                ++pos;
            } else {
                // The minus was skipped only to see whether a real literal follows. Stepping back
                // lets ConstantInteger read the sign itself, so "var real x = -2" sets mInt to -2
                // and mReal to -2.0, while "-1.5" takes the branch above.
                if (negative) --pos;
                int64_t value = 0;
                if (!ConstantInteger(tokens, pos, value)) return;
                var.mRecord.mInt = value;
                var.mRecord.mReal = static_cast<double>(value);
            }
        }
    }
    if (tokens[pos].mKind != TokenKind::End) {
        Error("unexpected \"" + tokens[pos].mText + "\" in the declaration of " + var.mName);
        return;
    }
    if (!NameIsFree(var.mName, var.mScript)) return;
    // 65535 is the last number handed out. Without this check the cast below would turn 65536 into
    // 0, which lies in the range of the system variables.
    if (mNextUserVariable > UINT16_MAX) {
        Error("more variables than the numbers 1000..65535 can hold");
        return;
    }
    var.mInfo = {static_cast<uint16_t>(mNextUserVariable++), var.mRecord.mType, var.mRecord.mDims.size()};
    var.mRecord.mNumber = var.mInfo.mNumber;
    // Globals store 0 here, the same as locals of script 0, so mScope has to tell them apart. The
    // -1 survives only in var.mScript.
    var.mRecord.mScript = static_cast<uint16_t>(var.mScript >= 0 ? var.mScript : 0);
    auto& names = var.mScript >= 0 ? mLocalNames[static_cast<size_t>(script)] : mGlobalNames;
    // The size before the push is the index the new element will get. This line must also come
    // before the move, which empties var.mName.
    names[var.mName] = mVariables.size();
    mVariables.push_back(std::move(var));
}

void AssemblerContext::SystemVar(const std::vector<Token>& tokens) {
    size_t pos = 1;
    int64_t number = 0;
    if (!ConstantInteger(tokens, pos, number)) return;
    // Also bounds the index into mSystemNumbers below.
    if (number < 0 || number >= kbn::kFirstUserVariable) {
        Error("a system variable number lies in 0..999");
        return;
    }
    Variable var;
    var.mRecord.mScope = kbn::kScopeKept;
    if (!ParseShape(tokens, pos, var, 1)) return;
    // No initial value is read for a system variable, so a "=" after the shape ends up here as an
    // error.
    if (tokens[pos].mKind != TokenKind::End) {
        Error("unexpected \"" + tokens[pos].mText + "\" in the declaration of " + var.mName);
        return;
    }
    if (!NameIsFree(var.mName, -1)) return;
    // Name and number are both checked before either is recorded, so a refused declaration does
    // not block a later correct one.
    if (mSystemNumbers[static_cast<size_t>(number)]) {
        Error("system variable " + std::to_string(number) + " is declared twice");
        return;
    }
    mSystemNumbers[static_cast<size_t>(number)] = true;
    var.mInfo = {static_cast<uint16_t>(number), var.mRecord.mType, var.mRecord.mDims.size()};
    var.mRecord.mNumber = var.mInfo.mNumber;
    mGlobalNames[var.mName] = mVariables.size();
    mVariables.push_back(std::move(var));
}

}  // namespace ksasm
