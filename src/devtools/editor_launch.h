#pragma once
// "編集(&E)" of the error dialog: the script source named in the report opens in the text editor
// the desktop associates with it, on the report's line for the editors this engine knows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The arguments for the editor whose program file is `programName` (compared without regard
// to case): the file `path` and the `line` placed as that editor expects them, or the path
// alone for an editor not in the table. The path lies inside one argument, whatever it holds.
std::vector<std::string> EditorArguments(std::string_view programName, std::string_view path, int32_t line);

// Opens `fileName` (an engine name, relative to the game folder) at `line` in the associated
// editor, without waiting for it. Nothing starts when the file has no associated program.
void OpenErrorInEditor(const std::string& fileName, int32_t line);
