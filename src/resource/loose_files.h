#pragma once
// Loose files, relative to the current folder. Engine names are lower case with backslashes
// and Shift-JIS; the file system keeps its own case and (usually) UTF-8 names. Each segment of a
// name is therefore matched without regard to ASCII case, once converted to UTF-8 and once as
// raw bytes, against a cached listing of its folder; a listing is read again when a lookup
// misses and the folder may have changed since it was read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/folder_listing.h"

// The path of the regular file that `name` denotes, or false (a directory is never a file).
// A name that starts with a backslash is taken from the root. A confined game (--confine)
// finds only the files inside its folders.
bool FindLooseFile(std::string_view name, std::string& path);
// The same for a folder.
bool FindLooseFolder(std::string_view name, std::string& path);

// Reads the whole file at `path` (found for `name`): 0, or -3 after reporting 104010
// (cannot be opened or read) or 104030 (no memory), naming `name`.
int ReadLooseFile(const std::string& path, std::string_view name, std::vector<uint8_t>& out);

// The items of a folder, sorted by their names with ASCII letters lowered (as the folder
// search of the Windows engine met them); empty when the folder cannot be read.
std::vector<os::FolderEntry> ListFolderItems(const std::string& path);
