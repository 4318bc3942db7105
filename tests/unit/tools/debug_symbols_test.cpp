/*
 * Checks the names and line numbers that are gathered from sources for debugging, and the
 * compiling of watch expressions against them. Symbols builds a project of two scripts that share
 * the global score and have a local visits each, of different types. Find takes a script index and
 * a name, so the same name can lead to different variables. The watch tests pass such a search to
 * CompileWatchExpression as its lookup and check the resulting type or the refusal.
 */
#include "ksasm/debug_symbols.h"

#include <gtest/gtest.h>

#include "common/kbn_layout.h"
#include "tools_test_support.h"

using namespace ksasm;

namespace {

bool NoInclude(const std::string&, const std::string& name, std::string& path, std::string& text) {
    path = "<ksasm>/" + name;
    return FindBuiltinInclude(name, text);
}

ProjectSymbols Symbols() {
    const std::vector<SourceFile> sources{
        {"a.kss", "a.kss", "include \"system.kss\"\nvar int score\nvar local int visits\n*SYSTEM_START\nLET score = 1\n"},
        {"b.kss", "b.kss", "var local real visits\nvar str name[3]\n*B\nLET score = 2\nLET score += 3\n"}};
    ProjectSymbols symbols;
    std::vector<std::string> errors;
    EXPECT_TRUE(CollectProjectSymbols(sources, NoInclude, symbols, errors)) << (errors.empty() ? "" : errors[0]);
    return symbols;
}

}  // namespace

TEST(DebugSymbols, NamesComeFromTheSourcesWithLocalsPerScript) {
    const ProjectSymbols symbols = Symbols();
    ASSERT_EQ(symbols.mLines.size(), 2u);
    // Lines with commands count, those with declarations, includes and labels do not: the LET of
    // a.kss is its fifth line, those of b.kss are the fourth and fifth.
    EXPECT_EQ(symbols.mLines[0], (std::vector<int32_t>{5}));
    EXPECT_EQ(symbols.mLines[1], (std::vector<int32_t>{4, 5}));
    // An ASSERT, because the next line reads through the pointer. The second script finds score
    // although the first one declares it.
    ASSERT_NE(symbols.Find(0, "score"), nullptr);
    EXPECT_EQ(symbols.Find(1, "score")->mInfo.mNumber, symbols.Find(0, "score")->mInfo.mNumber);
    // Each script sees its own local of the same name; a script without one sees none.
    EXPECT_EQ(symbols.Find(0, "visits")->mInfo.mType, kbn::kTypeInt);
    EXPECT_EQ(symbols.Find(1, "visits")->mInfo.mType, kbn::kTypeReal);
    // Index -1 means no script, which leaves the locals out of the search.
    EXPECT_EQ(symbols.Find(-1, "visits"), nullptr);
    EXPECT_EQ(symbols.Find(0, "LOOP_COUNT")->mInfo.mNumber, 48);
    EXPECT_EQ(symbols.FindNumber(symbols.Find(1, "name")->mInfo.mNumber)->mName, "name");
}

TEST(DebugSymbols, TheBuiltinIncludeNamesTheSystemVariables) {
    const ProjectSymbols symbols = BuiltinSystemSymbols();
    ASSERT_NE(symbols.Find(-1, "PARAM_INT"), nullptr);
    EXPECT_EQ(symbols.Find(-1, "PARAM_INT")->mInfo.mNumber, 53);
    EXPECT_EQ(symbols.Find(-1, "PARAM_INT")->mInfo.mDimCount, 1u);
    EXPECT_TRUE(symbols.mLines.empty());
}

TEST(DebugSymbols, WatchExpressionsCompileAsArgumentsDo) {
    const ProjectSymbols symbols = Symbols();
    const VariableLookup lookup = [&](std::string_view name) -> const VariableInfo* {
        // Names are looked up as script 1 sees them. There visits is real, which is why "visits *
        // 2" below is expected to be real; script 0 would make it an integer.
        const SymbolVariable* var = symbols.Find(1, name);
        return var != nullptr ? &var->mInfo : nullptr;
    };
    struct Case {
        const char* mText;
        bool mOk;
        uint8_t mType;
    };
    const Case cases[] = {
        {"score + 1", true, kbn::kExprInt},
        {"visits * 2", true, kbn::kExprReal},
        {"name[1] + \"!\"", true, kbn::kExprStringInt},
        {"int: visits", true, kbn::kExprInt},
        {"realstr: str(visits)", true, kbn::kExprStringReal},
        {"score +", false, 0},
        {"score 1", false, 0},
        {"nosuch", false, 0},
        {"", false, 0},
        {"bad: 1", false, 0},
    };
    for (const Case& c : cases) {
        CompiledExpression out;
        uint8_t type = 0;
        std::string error;
        EXPECT_EQ(CompileWatchExpression(c.mText, lookup, out, type, error), c.mOk) << c.mText << ": " << error;
        // The type has a meaning only after success; a refusal has to leave a text instead.
        if (c.mOk) EXPECT_EQ(type, c.mType) << c.mText;
        else EXPECT_FALSE(error.empty()) << c.mText;
    }
}

TEST(DebugSymbols, DeepExpressionsAreRefusedNotRecursedInto) {
    const VariableLookup none = [](std::string_view) -> const VariableInfo* { return nullptr; };
    // Recursion without a limit would run out of stack on these texts and take the whole test
    // program down.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(100000, '(') + "1" + std::string(100000, ')'), "nested too deeply"},
        {std::string(100000, '-') + "1", "nested too deeply"},
        {[] {
             // A chain of subtractions has no brackets, yet it groups to the left, so its tree
             // becomes 50000 levels deep. That is a different limit from the nesting one, with its
             // own message.
             std::string chain = "1";
             for (int i = 0; i < 50000; ++i) chain += " - 1";
             return chain;
         }(),
         "too deep"},
    };
    for (const auto& [text, message] : cases) {
        CompiledExpression out;
        uint8_t type = 0;
        std::string error;
        EXPECT_FALSE(CompileWatchExpression(text, none, out, type, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    // Within the limits an expression still compiles.
    CompiledExpression out;
    uint8_t type = 0;
    std::string error;
    EXPECT_TRUE(CompileWatchExpression(std::string(200, '(') + "1" + std::string(200, ')'), none, out, type, error)) << error;
}
