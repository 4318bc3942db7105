// ksasm: assembles script sources into the compiled data of a game.

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "assembler.h"
#include "platform/os/paths.h"
#include "source_files.h"

using namespace kbnwrite;
using namespace ksasm;


namespace {

constexpr const char kUsage[] =
    "usage: ksasm [-o GAME_DIR] [--pack FILE.kpf] [--game DIR] SOURCE.kss [SOURCE.kss ...]\n"
    "       ksasm [-o GAME_DIR] [--pack FILE.kpf] [--game DIR] --project project.ksp\n"
    "\n"
    "Assembles the sources into the compiled data of a game: the command table, one compiled\n"
    "script per source (numbered in the order given), the script list, variables, labels,\n"
    "error texts and the project settings.\n"
    "\n"
    "  -o GAME_DIR      write the files as GAME_DIR/ksbin/*.kbn (a development folder)\n"
    "  --pack FILE.kpf  write them into one pack archive (a release folder)\n"
    "  --project FILE   take the sources from a project file (one path per line, relative\n"
    "                   to the project file's folder)\n"
    "  --game DIR       warn about file names the commands give that DIR (its loose files\n"
    "                   and pack archives) does not hold\n"
    "  --help           show this text\n"
    "\n"
    "A mistake in a source is reported as FILE:LINE: MESSAGE and nothing is written.\n"
    "What is likely a mistake is FILE:LINE: warning: MESSAGE; the files are written.\n"
    "The language is described in docs/tools.md.\n";

}  // namespace

// Checks the command line, reads the sources, assembles and only then writes. Returns 0 on success
// or for help, 2 for a command line mistake and 1 when reading, assembling or writing fails.
int main(int argc, char** argv) {
    std::string outDir, packFile, projectFile, gameDir;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The value is taken as it stands, even with a leading dash, and a repeated option keeps
        // its last value. In last place an option has no value to take and falls to the branch
        // below, which ends the run.
        if ((arg == "-o" || arg == "--pack" || arg == "--project" || arg == "--game") && i + 1 < argc) {
            (arg == "-o" ? outDir : arg == "--pack" ? packFile : arg == "--project" ? projectFile : gameDir) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "ksasm: unknown option %s\n\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            paths.emplace_back(arg);
        }
    }
    // The two emptiness tests are equal when neither sources nor a project are given, and also
    // when both are; exactly one of them is required, with at least one output.
    if (paths.empty() == projectFile.empty() || (outDir.empty() && packFile.empty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<std::string> errors;
    // Fills `paths`, which is still empty here, since sources and a project exclude each other.
    if (!projectFile.empty() && !ReadProjectFile(projectFile, paths, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    // Script names are relative to the project file's folder, or to the first source's.
    const std::filesystem::path root =
        std::filesystem::path(os::AbsolutePath((projectFile.empty() ? paths[0] : std::filesystem::path(projectFile)).string()))
            .parent_path();
    std::vector<SourceFile> sources;
    std::string error;
    if (!ReadSourceFiles(paths, root, false, sources, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    // `checks` keeps a pointer to `warnings`, so that list has to outlive the Assemble call.
    AssembleChecks checks;
    std::vector<std::string> warnings;
    checks.mWarnings = &warnings;
    // Declared outside the `if` because the lookup below captures it by reference and is used
    // during Assemble. Without --game the lookup stays empty, which turns the file name check off.
    std::unordered_set<std::string> gameFiles;
    if (!gameDir.empty()) {
        std::vector<std::string> names;
        if (!ListGameFiles(gameDir, names, error)) {
            std::fprintf(stderr, "ksasm: %s\n", error.c_str());
            return 1;
        }
        gameFiles.insert(names.begin(), names.end());
        checks.mGameFiles = [&gameFiles](std::string_view name) { return gameFiles.count(std::string(name)) > 0; };
    }

    CompiledData data;
    // On failure only the errors are printed; warnings collected up to then are dropped.
    if (!Assemble(sources, ReadInclude, data, errors, checks)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    for (const std::string& w : warnings) std::fprintf(stderr, "%s\n", w.c_str());
    // Both outputs may be asked for in one run. The folder goes first and stays on disk when the
    // pack then fails.
    if (!outDir.empty() && !WriteCompiledFolder(data, outDir, error)) {
        std::fprintf(stderr, "ksasm: %s\n", error.c_str());
        return 1;
    }
    if (!packFile.empty() && !WriteCompiledPack(data, packFile, error)) {
        std::fprintf(stderr, "ksasm: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
