// commands-doc: the command reference docs/commands.md, from the command language and the
// description of each command.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "descriptions.h"
#include "page.h"
#include "platform/os/file.h"
#include "platform/os/replacing_file.h"

namespace {

constexpr const char* kUsage =
    "usage: commands-doc COMMANDS.DEF DESCRIPTIONS OUT.md\n"
    "\n"
    "Writes the command reference: every slot of COMMANDS.DEF (tools/commands.def) with the\n"
    "text, argument notes and example DESCRIPTIONS (tools/commands.descriptions) gives it.\n"
    "Every slot and every argument must be described; each mistake is reported and nothing is\n"
    "written (exit code 1).\n";

// Replaces text only on success; a failure prints the system's message for the error number and
// leaves text alone. The limit handed to ReadWholeFile is 16 << 20, that is 16777216 bytes.
bool Read(const char* path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (int failure = os::ReadWholeFile(path, 16 << 20, bytes); failure != 0) {
        std::fprintf(stderr, "commands-doc: cannot read %s: %s\n", path, std::strerror(failure));
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Asking for help is a success: stdout and exit code 0. A wrong argument count prints the same
    // text to stderr with exit code 2, which keeps it apart from the 1 that bad input gives.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string defText, descriptionText, error;
    // The || stops at the first failure, so only one unreadable file is reported.
    if (!Read(argv[1], defText) || !Read(argv[2], descriptionText)) return 1;
    kbnwrite::CommandLanguage language;
    if (!kbnwrite::ParseCommandLanguage(defText, language, error)) {
        // The parser's message already starts with "line N: ", so the output reads "PATH:line N:
        // message".
        std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<CommandNote> notes;
    if (!ParseDescriptions(descriptionText, notes, error)) {
        std::fprintf(stderr, "%s:%s\n", argv[2], error.c_str());
        return 1;
    }
    std::string page;
    std::vector<std::string> errors;
    // The page is filled in even when this returns false, so the return below is what keeps an
    // incomplete page from replacing the output. Unlike the two parsers, which give one message,
    // this step collects its mistakes in a list.
    if (!WriteCommandPage(language, notes, page, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s: %s\n", argv[2], e.c_str());
        return 1;
    }
    if (int failure = os::ReplaceFile(argv[3], std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(page.data()),
                                                                          page.size()),
                                      os::KeptMode(argv[3]));
        failure != 0) {
        std::fprintf(stderr, "commands-doc: cannot write %s: %s\n", argv[3], std::strerror(failure));
        return 1;
    }
    return 0;
}
