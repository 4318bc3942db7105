#pragma once
// Entry names and file paths: an entry is named as the engine asks for it (Shift-JIS, ASCII
// letters lowered, backslashes); a file on disk has a UTF-8 path with slashes.

#include <string>

// The entry name of a file at `relativePath` (UTF-8, "/"-separated); false with a message when
// the path cannot be written in Shift-JIS or the name is longer than 255 bytes.
bool EntryNameFromPath(const std::string& relativePath, std::string& name, std::string& error);

// The relative path an entry is extracted to. An entry name that would leave the output folder
// (an absolute path, "..", an empty or "." segment) or that is not valid Shift-JIS is refused.
bool PathFromEntryName(const std::string& name, std::string& relativePath, std::string& error);

// An entry name as a terminal shows it.
std::string ShownName(const std::string& name);
