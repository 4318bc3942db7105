// The command line on arbitrary bytes, one argument per NUL-separated piece: the engine options
// taken out as the engine takes them, and the game's arguments put into the nine slots as
// Shift-JIS, argument 1 compared with the special starts. An accepted command line keeps every
// argument but the "--" that ended the options (and the debugger's): each one is an engine
// option, its value or a game argument.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/state.h"
#include "shell/engine_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> pieces{"kavori"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            pieces.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    pieces.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& piece : pieces) argv.push_back(piece.c_str());

    EngineOptions options;
    std::string error;
    if (!ParseEngineOptions(static_cast<int>(argv.size()), argv.data(), options, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    // At most the one "--" that ended the options is dropped, and the debugger's options, which
    // a restart does not repeat.
    bool debugger = false;
    for (const std::string& piece : pieces) debugger = debugger || piece.rfind("--debug-", 0) == 0;
    const size_t kept = options.mEngineArgs.size() + options.mGameArgs.size() - 1;
    if (kept > pieces.size() - 1 || (!debugger && kept + 1 < pieces.size() - 1)) std::abort();
    for (size_t i = 0; i < options.mGameArgs.size() && i < g_Arguments.size(); ++i)
        g_Arguments[i] = Utf8ToCp932(options.mGameArgs[i]);
    SjisEqualNoCase(g_Arguments[1], "/kscfg");
    SjisEqualNoCase(g_Arguments[1], "/info");
    return 0;
}
