/*
 * Compiles expressions typed in the debugger and runs them on the engine's expression machine at a
 * chosen frame. LoadProjectSymbols fills g_Symbols, which name lookup, display names and the line
 * check all read; names it lacks fall back to numbered ones. EvaluateAt compiles first, then opens
 * a FrameScope, which lends the engine's current-thread globals and the thread's depths to the
 * evaluation and puts them back when it ends. Scopes may nest, and must end in reverse order.
 */
#include "debugger/watch_evaluation.h"

#include <charconv>
#include <deque>
#include <filesystem>

#include "common/cp932.h"
#include "common/kbn_layout.h"
#include "core/state.h"
#include "debugger/debug_channel.h"
#include "debugger/source_places.h"
#include "debugger/state.h"
#include "debugger/thread_view.h"
#include "ksasm/source_files.h"
#include "platform/os/paths.h"
#include "script/exec_context.h"
#include "script/expression.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

void Tell(const std::string& text) { SendMessage(Event("output", {{"category", "console"}, {"output", text + "\n"}})); }

// "var1000", "sys48": a variable by its number, as dumps name those without a source name.
int64_t NumberedName(std::string_view name) {
    // The digits must fill the rest of the name, so "var12x" is refused.
    std::string_view digits;
    if (name.starts_with("var")) digits = name.substr(3);
    else if (name.starts_with("sys")) digits = name.substr(3);
    else return -1;
    uint32_t number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return -1;
    // Each number has one valid prefix: "sys" below kFirstUserVariable, "var" from there on.
    if ((name[0] == 's') != (number < kbn::kFirstUserVariable)) return -1;
    const VariableEntry* entry = FindVariable(number);
    return entry != nullptr && entry->mType != kbn::kTypeNone ? static_cast<int64_t>(number) : -1;
}

// The names the compiler may use at a script: the project's, then numbered ones.
ksasm::VariableLookup LookupAt(uint32_t script, std::deque<ksasm::VariableInfo>& numbered) {
    // The compiler gets pointers into `numbered`. A deque keeps them valid while more are added at
    // its end, which a vector would not, and it must outlive the lookup.
    return [script, &numbered](std::string_view name) -> const ksasm::VariableInfo* {
        if (const ksasm::SymbolVariable* var = g_Symbols.Find(static_cast<int>(script), name)) return &var->mInfo;
        int64_t number = NumberedName(name);
        if (number < 0) return nullptr;
        const VariableEntry* entry = FindVariable(static_cast<uint32_t>(number));
        numbered.push_back({static_cast<uint16_t>(number), entry->mType, entry->mDimCount});
        return &numbered.back();
    };
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The outer error is moved aside, so a nested scope starts with none and can't lose its owner's
// message.
FrameScope::FrameScope(ObjectNode* thread, int32_t level)
    : mContext(g_CurrentContext), mThreadNode(g_CurrentThreadNode), mCommandIndex(g_CurrentCommandIndex),
      mEvaluating(g_Evaluating), mOuterError(std::move(g_EvaluationError)) {
    g_EvaluationError.clear();
    g_Evaluating = true;
    ExecContext* context = ContextOfThread(thread);
    // Without a thread the current context stays as it was, but reports are still taken.
    // mFrameContext stays null, which tells the destructor that no depths were lent.
    if (context == nullptr) return;
    mFrameContext = context;
    mCallDepth = context->mCallDepth;
    mBlockDepth = context->mBlockDepth;
    mLoopDepth = context->mLoopDepth;
    g_CurrentContext = context;
    g_CurrentThreadNode = thread;
    // A lower frame sees the depths its call was made at.
    if (level < context->mCallDepth) {
        // For level 1 of a thread at depth 3, the block and loop depths come from the frame found
        // for level 1 and the call depth becomes 1.
        if (const CallFrame* frame = FindCallFrame(*context, level)) {
            context->mBlockDepth = static_cast<int8_t>(frame->mSavedBlockDepth);
            context->mLoopDepth = static_cast<int8_t>(frame->mSavedLoopDepth);
        }
        context->mCallDepth = static_cast<int8_t>(level);
    }
}

// The error collected during this scope is dropped here, so callers must copy it first.
FrameScope::~FrameScope() {
    if (mFrameContext != nullptr) {
        mFrameContext->mCallDepth = mCallDepth;
        mFrameContext->mBlockDepth = mBlockDepth;
        mFrameContext->mLoopDepth = mLoopDepth;
    }
    g_CurrentContext = mContext;
    g_CurrentThreadNode = mThreadNode;
    g_CurrentCommandIndex = mCommandIndex;
    g_Evaluating = mEvaluating;
    g_EvaluationError = std::move(mOuterError);
}

const std::string& FrameScope::Error() const { return g_EvaluationError; }

void LoadProjectSymbols() {
    // Set before anything can fail: each early return below leaves the system names usable and
    // g_SymbolsFromSources false.
    g_Symbols = ksasm::BuiltinSystemSymbols();
    g_SymbolsFromSources = false;
    std::string root = g_DebugSession.mSourceRoot;
    if (root.empty()) root = g_ExeDirNative;
    std::vector<std::filesystem::path> paths;
    // One path per script in the order of the script list, because CheckScriptAgainstSource uses
    // the script number as an index into the symbols' line tables.
    for (uint32_t i = 0; i < g_ScriptNames.size(); ++i) paths.emplace_back(os::JoinPath(root, ScriptNameText(i)));
    std::vector<ksasm::SourceFile> sources;
    std::string error;
    if (paths.empty()) return;
    if (!ksasm::ReadSourceFiles(paths, root, false, sources, error)) {
        Tell("kavori: " + error + "; variables without a name of ksasm's system.kss are shown by number (var1000)");
        return;
    }
    ksasm::ProjectSymbols symbols;
    std::vector<std::string> errors;
    if (!ksasm::CollectProjectSymbols(sources, ksasm::ReadInclude, symbols, errors)) {
        Tell("kavori: the sources under " + root + " do not assemble (" + (errors.empty() ? std::string() : errors[0]) +
             "); variables without a name of ksasm's system.kss are shown by number (var1000)");
        return;
    }
    // The fallback folder becomes the session's source root only once its sources have been read
    // and their symbols collected.
    if (g_DebugSession.mSourceRoot.empty()) g_DebugSession.mSourceRoot = root;
    g_Symbols = std::move(symbols);
    g_SymbolsFromSources = true;
}

void CheckScriptAgainstSource(uint32_t script, const int32_t* lines, int32_t count) {
    if (!g_SymbolsFromSources || script >= g_Symbols.mLines.size()) return;
    const std::vector<int32_t>& source = g_Symbols.mLines[script];
    // The sizes are compared first, so std::equal never reads past the `count` entries of `lines`.
    if (static_cast<int64_t>(source.size()) == count && std::equal(source.begin(), source.end(), lines)) return;
    Tell("kavori: " + ScriptNameText(script) + " has changed since the game was built: lines and names may be wrong");
}

// A variable without a name gets the form NumberedName reads back, so what is shown can be typed
// into an expression.
std::string VariableNameOf(uint32_t number) {
    if (const ksasm::SymbolVariable* var = g_Symbols.FindNumber(number)) return var->mName;
    return (number < kbn::kFirstUserVariable ? "sys" : "var") + std::to_string(number);
}

int64_t NamedVariable(const std::string& text, uint32_t script) {
    std::string name = Trimmed(text);
    // Trimmed a second time, so "list []" gives "list" too.
    if (name.ends_with("[]")) name = Trimmed(name.substr(0, name.size() - 2));
    if (const ksasm::SymbolVariable* var = g_Symbols.Find(static_cast<int>(script), name)) return var->mInfo.mNumber;
    return NumberedName(name);
}

bool EvaluateAt(const std::string& text, ObjectNode* thread, int32_t level, uint32_t script, uint8_t targetType,
                WatchValue& out, std::string& error) {
    std::deque<ksasm::VariableInfo> numbered;
    ksasm::CompiledExpression compiled;
    uint8_t type = 0;
    if (!ksasm::CompileWatchExpression(text, LookupAt(script, numbered), compiled, type, error)) return false;
    // Only text against number is refused. Int and real may mix, as the evaluation below is chosen
    // by the result type.
    if (targetType != 0 && (targetType == kbn::kTypeString) != (compiled.mStaticType == kbn::kTypeString)) {
        error = targetType == kbn::kTypeString ? "a text is needed here (in quotes)" : "a number is needed here";
        return false;
    }
    // With a target, its type wins. Otherwise a text stays a text, the real expression kinds give
    // a real, and everything else an int.
    const uint8_t resultType = targetType != 0 ? targetType
                               : compiled.mStaticType == kbn::kTypeString ? kbn::kTypeString
                               : type == kbn::kExprReal || type == kbn::kExprStringReal ? kbn::kTypeReal
                                                                                       : kbn::kTypeInt;
    // EvalString needs one of the string kinds, so a plain kind is raised to its string
    // counterpart, real to kExprStringReal and the rest to kExprStringInt.
    if (resultType == kbn::kTypeString && type < kbn::kExprStringInt)
        type = type == kbn::kExprReal ? kbn::kExprStringReal : kbn::kExprStringInt;
    const uint8_t* bytes = compiled.mBytes.data();
    const size_t length = compiled.mBytes.size();
    // Opened after compiling, so compile errors arrive through `error` alone. It must live until
    // the failure message below has been copied from it.
    FrameScope scope(thread, level);
    bool ok = false;
    out = WatchValue{};
    out.mType = resultType;
    if (resultType == kbn::kTypeInt) {
        ok = EvalInt(type, bytes, length, out.mInt);
    } else if (resultType == kbn::kTypeReal) {
        ok = EvalReal(type, bytes, length, out.mReal);
    } else {
        ok = EvalString(type, out.mText, bytes, length);
    }
    if (!ok) error = scope.Error().empty() ? std::string("the expression cannot be evaluated here") : scope.Error();
    return ok;
}
