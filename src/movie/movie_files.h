#pragma once
// The movie files scripts name: a name relative to the game folder, with "/" read as a
// backslash (the trail byte of a double-byte character is left alone), found as a loose file
// without regard to case. Movies are never read from pack archives: the players of the
// Windows engine opened them as files too.

#include <string>
#include <string_view>

// The engine path of a script's file name: the game folder, then the name with backslashes;
// `lower` also lowers ASCII capitals.
std::string MovieEnginePath(std::string_view name, bool lower);

// The path the system opens for an engine path; false when no such regular file exists.
bool FindMovieFile(const std::string& enginePath, std::string& nativePath);
