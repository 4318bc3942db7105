#pragma once
// What a script debugger needs of a project's sources: the names of its variables (the
// compiled data keeps only their numbers), the line table of every script (to tell whether the
// sources are the ones the game was built from), and the infix expressions a developer types,
// compiled as the assembler compiles an argument.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assembler.h"
#include "expression_compiler.h"

namespace ksasm {

struct SymbolVariable {
    std::string mName;   // the source name (UTF-8)
    VariableInfo mInfo;  // number, value type, dimension count
    int mScript = -1;    // the script of a local variable; -1 for global and system ones
};

struct ProjectSymbols {
    std::vector<SymbolVariable> mVariables;  // in declaration order
    std::vector<std::vector<int32_t>> mLines;  // per script, the source line of each command

    // The variable `name` means in `script`: a local one of that script first.
    const SymbolVariable* Find(int script, std::string_view name) const;
    // The name of a variable number, or null.
    const SymbolVariable* FindNumber(uint32_t number) const;
};

// Assembles the sources as ksasm does and keeps their names and line tables. False with the
// assembler's messages in `errors`.
bool CollectProjectSymbols(const std::vector<SourceFile>& sources, const IncludeReader& includes,
                           ProjectSymbols& out, std::vector<std::string>& errors);
// The system variables of the include file that ships with ksasm ("system.kss").
ProjectSymbols BuiltinSystemSymbols();

// Compiles `text` (UTF-8; one expression with an optional type prefix "int:", "real:",
// "str:" or "realstr:") with the variables `lookup` knows. `type` receives the expression type
// an argument record would carry (the prefix's, else the assembler's choice for a numeric
// argument). False with a message.
bool CompileWatchExpression(std::string_view text, const VariableLookup& lookup, CompiledExpression& out,
                            uint8_t& type, std::string& error);

}  // namespace ksasm
