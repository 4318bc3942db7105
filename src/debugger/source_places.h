#pragma once
// Scripts as the front end knows them: source files named by path, lines of those files. The
// script list names each script's source relative to the source root (the folder of the first
// source when it was assembled); the line table gives each command's line.

#include <cstdint>
#include <string>

#include "debugger/protocol_message.h"

// The script a source path or name stands for, or -1: the script whose name is the path
// relative to the source root; else the one whose name ends the path (a root not yet known is
// then learnt from it).
int32_t ScriptOfSource(const std::string& path, const std::string& name);
// The source of a script for the front end: its file name, and its path under the source root.
Json SourceOf(uint32_t script);
// The source line of a command (0 when the script or the command is not there).
int32_t LineOf(uint32_t script, int32_t command);
// The name of the label at or before a command of a script, as "*NAME", or the script's name.
std::string PlaceName(uint32_t script, int32_t command);
// The script's name as UTF-8 with "/" between folders.
std::string ScriptNameText(uint32_t script);
