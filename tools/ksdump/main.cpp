// ksdump: shows any compiled data file, a pack archive's directory or entry, or a save file.

#include <cstdio>
#include <string>

#include "dumps.h"

namespace {

constexpr const char kUsage[] =
    "usage: ksdump FILE [ENTRY]\n"
    "\n"
    "Prints a compiled data file (ksc.kbn, kst.kbn, kst_list.kbn, kst00000.kbn, ksv.kbn, ksl.kbn,\n"
    "kse.kbn, kscfg.kbn), a save file (.sd) or the directory of a pack archive (.kpf) in readable\n"
    "form; compiled scripts show one command per line with its arguments by name and its\n"
    "expressions in the infix form of the source language. With ENTRY (such as\n"
    "ksbin\\kst00000.kbn) the named entry of a pack archive is shown instead.\n"
    "\n"
    "The exit code is 0, or 1 when the file cannot be read or is damaged (what can be read\n"
    "is shown, followed by a line starting with \"damaged:\").\n";

}  // namespace

int main(int argc, char** argv) {
    std::string path, entry;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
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
    std::string out;
    bool ok = DumpPath(path, entry, out);
    std::fputs(out.c_str(), stdout);
    return ok ? 0 : 1;
}
