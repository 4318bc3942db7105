// kpf: makes, lists, extracts and checks pack archives, and bundles a game into one executable.

#include <cstdio>
#include <string>
#include <string_view>

#include "kpf_commands.h"

namespace {

// A raw string, so the backslash in ksbin\kse.kbn stands unescaped. The text is kept by hand: an
// option or command changed in the code has to be changed here too.
constexpr const char* kHelp = R"(kpf - pack archives for the KAVORI engine

usage:
  kpf create OUT.kpf DIR_OR_FILES... [--store|--zlib] [--repair] [--version N] [--level N]
      Packs files. A folder adds every file below it, named by its path relative to that
      folder; a file is named by its path as given (inside the current folder). Names are
      stored as the engine asks for them: Shift-JIS, lower case, backslashes
      (ksbin/kse.kbn becomes ksbin\kse.kbn).
      --store      store entries as they are
      --zlib       compress entries with zlib (the default)
      --level N    zlib compression level 0..9 (default 6)
      --repair     write repair data after each entry (mends one damaged 1024-byte block
                   per byte position)
      --version N  the format version written (default 234; the engine needs 234 or more)
  kpf list ARCHIVE.kpf
      Prints each entry's size, stored size, compression, type code and name.
  kpf extract ARCHIVE.kpf [-o FOLDER] [NAMES...]
      Writes the entries (or only the named ones) below FOLDER (default: the current
      folder), mending damaged entries from their repair data as the engine does.
  kpf verify ARCHIVE.kpf
      Checks every entry's hash and checksum and that it reads back whole; says which
      damaged entries the repair data mends. Exits with 1 when any entry has a problem.
  kpf bundle ENGINE OUT --pack FILE.kpf [--preview BMP]
      Writes a single executable: a copy of ENGINE whose KS_RES value is set to its size,
      followed by the "KSER" block (the pack's offset, the preview's size, the optional
      24-bit BMP screen-saver preview) and the pack archive.
  kpf --help
      Shows this text.

Every output is written to a temporary file and renamed when complete. Exit codes: 0 success,
1 failure, 2 wrong usage.
)";

// Ties the word typed on the command line to its function, which gets only the arguments after
// that word.
struct Command {
    std::string_view mName;
    int (*mRun)(const Arguments& args);
};

// The dispatch in main walks this table, so a new subcommand needs a row here besides its
// declaration in kpf_commands.h.
constexpr Command kCommands[] = {
    {"create", CreateCommand}, {"list", ListCommand},     {"extract", ExtractCommand},
    {"verify", VerifyCommand}, {"bundle", BundleCommand},
};

}  // namespace

// Hands `code` back so that a command can report and leave in one statement. ExtractCommand also
// calls it without returning, to report one entry and carry on. The line break is added here, so
// messages come without one.
int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "kpf: %s\n", message.c_str());
    return code;
}

int main(int argc, char** argv) {
    std::string first = argc > 1 ? argv[1] : "";
    // A bare "kpf" is wrong usage and gets the help on standard error with code 2; a request for
    // help gets it on standard output with code 0. The argc test also guards the read of argv[1]
    // above.
    if (argc < 2 || first == "--help" || first == "-h" || first == "help") {
        std::fputs(kHelp, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    // For "kpf list a.kpf" argc is 3, so the command receives just "a.kpf". With nothing after the
    // name the range is empty, and the command prints its own usage line.
    for (const Command& c : kCommands)
        if (c.mName == first) return c.mRun(Arguments(argv + 2, argv + argc));
    return Fail("unknown command '" + first + "' (see kpf --help)", 2);
}
