#pragma once
// Path resolution in the object trees: relative names against a tree's default path, ":" for
// absolute names, "." and ".." components, a trailing "/" naming a folder.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kPathLimit = 255;  // the engine's 256-byte path buffers

// -1 on error (reported, naming the path: 100242 for a space in a component when spaces are
// not allowed, 100245 for a path longer than 255 bytes), 1 when the resolved path named a
// folder (its trailing slash removed), else 0.
int ResolvePath(std::string& result, std::string_view name, std::string_view defaultPath, bool allowSpaces);
