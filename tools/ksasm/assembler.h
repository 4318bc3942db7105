#pragma once
// The assembler: script sources in, a complete set of compiled data files out. Every mistake
// in a source is reported as "file:line: message"; nothing is written when there is one.

#include <functional>
#include <string>
#include <vector>

#include "file_checks.h"
#include "kbnwrite/compiled_data.h"

namespace ksasm {
using namespace kbnwrite;

struct SourceFile {
    std::string mPath;        // as shown in messages (UTF-8)
    std::string mScriptName;  // the source name the engine shows in its reports (UTF-8)
    std::string mText;        // UTF-8
};

// Finds the file an "include" names, relative to the including file `from`: fills its path
// and text; false when there is none.
using IncludeReader =
    std::function<bool(const std::string& from, const std::string& name, std::string& path, std::string& text)>;

// What the assembler may point out without refusing the sources ("file:line: warning: ..."):
// a script that can run past its last command, a text given where a number belongs and, with
// `mGameFiles`, a file name that the game folder does not hold.
struct AssembleChecks {
    std::vector<std::string>* mWarnings = nullptr;
    GameFileLookup mGameFiles;
};

// Assembles the sources as scripts 0, 1, 2, ... in the order given. False when a source has a
// mistake; `errors` then holds every message.
bool Assemble(const std::vector<SourceFile>& sources, const IncludeReader& includes, CompiledData& out,
              std::vector<std::string>& errors, const AssembleChecks& checks = {});

// The include files that ship inside ksasm ("system.kss": the system variables by name).
bool FindBuiltinInclude(const std::string& name, std::string& text);

}  // namespace ksasm
