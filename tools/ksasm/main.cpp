// ksasm: assembles script sources into the compiled data of a game.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assembler.h"
#include "platform/os/file.h"
#include "platform/os/paths.h"

using namespace kbnwrite;
using namespace ksasm;


namespace {

constexpr const char kUsage[] =
    "usage: ksasm [-o GAME_DIR] [--pack FILE.kpf] SOURCE.kss [SOURCE.kss ...]\n"
    "\n"
    "Assembles the sources into the compiled data of a game: the command table, one compiled\n"
    "script per source (numbered in the order given), the script list, variables, labels,\n"
    "error texts and the project settings.\n"
    "\n"
    "  -o GAME_DIR      write the files as GAME_DIR/ksbin/*.kbn (a development folder)\n"
    "  --pack FILE.kpf  write them into one pack archive (a release folder)\n"
    "  --help           show this text\n"
    "\n"
    "A mistake in a source is reported as FILE:LINE: MESSAGE and nothing is written.\n"
    "The language is described in docs/tools.md.\n";

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (os::ReadWholeFile(path.string(), SIZE_MAX, bytes) != 0) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// `path` made absolute against the current folder, with "." and ".." taken away by name.
std::filesystem::path NormalAbsolute(const std::filesystem::path& path) {
    return std::filesystem::path(os::AbsolutePath(path.string())).lexically_normal();
}

// The name the engine shows for a source: its path relative to the folder of the first
// source when it lies below it, else its file name.
std::string ScriptName(const std::filesystem::path& source, const std::filesystem::path& root) {
    std::filesystem::path relative = NormalAbsolute(source).lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") return source.filename().string();
    return relative.generic_string();
}

bool ReadInclude(const std::string& from, const std::string& name, std::string& path, std::string& text) {
    std::filesystem::path candidate = std::filesystem::path(from).parent_path() / name;
    if (ReadFile(candidate, text)) {
        path = candidate.string();
        return true;
    }
    path = "<ksasm>/" + name;
    return FindBuiltinInclude(name, text);
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, packFile;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if ((arg == "-o" || arg == "--pack") && i + 1 < argc) {
            (arg == "-o" ? outDir : packFile) = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "ksasm: unknown option %s\n\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty() || (outDir.empty() && packFile.empty())) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::filesystem::path root = NormalAbsolute(paths[0]).parent_path();
    std::vector<SourceFile> sources;
    for (const std::filesystem::path& path : paths) {
        SourceFile source;
        source.mPath = path.string();
        source.mScriptName = ScriptName(path, root);
        if (!ReadFile(path, source.mText)) {
            std::fprintf(stderr, "%s: cannot read the file\n", source.mPath.c_str());
            return 1;
        }
        sources.push_back(std::move(source));
    }

    CompiledData data;
    std::vector<std::string> errors;
    if (!Assemble(sources, ReadInclude, data, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return 1;
    }
    std::string error;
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
