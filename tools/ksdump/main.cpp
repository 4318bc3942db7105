// ksdump: shows any compiled data file, a pack archive's directory or entry, or a save file.

#include <cstdio>
#include <string>

#include "dumps.h"
#include "engine_check.h"

using namespace kbnwrite;
using namespace ksdump;

namespace {

constexpr const char kUsage[] =
    "usage: ksdump FILE [ENTRY]\n"
    "       ksdump --check GAME_DIR\n"
    "\n"
    "Prints a compiled data file (ksc.kbn, kst.kbn, kst_list.kbn, kst00000.kbn, ksv.kbn, ksl.kbn,\n"
    "kse.kbn, kscfg.kbn), a save file (.sd) or the directory of a pack archive (.kpf) in readable\n"
    "form; compiled scripts show one command per line with its arguments by name and its\n"
    "expressions in the infix form of the source language. With ENTRY (such as\n"
    "ksbin\\kst00000.kbn) the named entry of a pack archive is shown instead.\n"
    "\n"
    "With --check the compiled data of GAME_DIR/ksbin are handed to the engine's own loaders\n"
    "in the order of its start-up, and what the engine reports is shown.\n"
    "\n"
    "The exit code is 0, or 1 when the file cannot be read or is damaged (what can be read\n"
    "is shown, followed by a line starting with \"damaged:\").\n";

// Runs the --check mode and turns the verdict of CheckWithEngine into the exit code. A folder that
// cannot be read ends here with 1 and a message on stderr, before the engine check is called.
int CheckFolder(const std::string& gameDir) {
    CompiledData data;
    std::string error;
    if (!ReadCompiledFolder(gameDir, data, error)) {
        std::fprintf(stderr, "ksdump: %s\n", error.c_str());
        return 1;
    }
    std::vector<EngineReport> reports;
    bool ok = CheckWithEngine(data, reports);
    // Printed whatever the verdict, so reports show up for accepted data too. The number is padded
    // to six digits: 42 appears as 000042.
    for (const EngineReport& report : reports) std::printf("engine report %06d:\n%s\n", report.mNumber, report.mText.c_str());
    std::printf(ok ? "the engine loads every compiled data file\n" : "the engine refuses the compiled data\n");
    return ok ? 0 : 1;
}

}  // namespace

// Exit code 2 means a wrong command line, which keeps it apart from 1 for a failed dump or check.
int main(int argc, char** argv) {
    std::string path, entry;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--check") {
            check = true;
            continue;
        }
        // The first free argument becomes the file, or the game folder under --check, the second
        // becomes the entry, and a third is refused. An empty argument leaves its slot open for
        // the next one.
        if (path.empty()) path = arg;
        else if (entry.empty()) entry = arg;
        else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (check) return CheckFolder(path);
    std::string out;
    bool ok = DumpPath(path, entry, out);
    // Printed before the result is looked at, because a failed DumpPath can still have put the
    // readable part into out.
    std::fputs(out.c_str(), stdout);
    return ok ? 0 : 1;
}
