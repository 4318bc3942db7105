#pragma once
// The sources of a project as the tools find them on disk: read into SourceFile records with
// the names the engine shows for them, includes found beside the including file or inside
// ksasm, and the project file that lists the sources of a development folder.
//
// A project file (project.ksp) is UTF-8 text with one source path per line, in the order the
// scripts are numbered, relative to the project file's folder; blank lines and lines starting
// with "//" are left out.

#include <filesystem>
#include <string>
#include <vector>

#include "ksasm/assembler.h"

namespace ksasm {

// Reads the sources at `paths`; each one's script name is its path relative to `root` when it
// lies below it, else its file name. `shownPaths` names each in messages by that script name
// instead of the path given. False with the message in `error` when one cannot be read.
bool ReadSourceFiles(const std::vector<std::filesystem::path>& paths, const std::filesystem::path& root,
                     bool shownPaths, std::vector<SourceFile>& out, std::string& error);

// The include reader of the tools: `name` beside the including file, else the one inside ksasm.
bool ReadInclude(const std::string& from, const std::string& name, std::string& path, std::string& text);

// The sources a project file lists, as paths. False when it has mistakes, each one in
// `errors` as "FILE:LINE: MESSAGE" (or "FILE: MESSAGE").
bool ReadProjectFile(const std::filesystem::path& file, std::vector<std::filesystem::path>& sources,
                     std::vector<std::string>& errors);

}  // namespace ksasm
