#pragma once
// Names the file commands take from scripts: the engine's form (ASCII letters lowered, "/" as
// a backslash, double-byte characters untouched) and the native path the system opens. The
// file system keeps its own case, so the native path follows the folders and the file that
// already exist under the name without regard to case; what does not exist yet keeps the
// script's spelling.

#include <string>
#include <string_view>

std::string NormaliseFileName(std::string_view name);

// A native path (UTF-8, "/") in the engine's name form: Shift-JIS, ASCII lowered, "/" as a
// backslash.
std::string EngineNameOfPath(const std::string& nativePath);

// The native path (UTF-8, "/") of an engine name; relative names stay relative to the current
// folder, which is the game folder.
std::string NativePathOfName(std::string_view name);

// Whether the engine name ends with `ending` (lower case).
bool NameEndsWith(std::string_view name, std::string_view ending);
