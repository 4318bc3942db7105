#pragma once
// The list of files dropped on a game window, in the engine's path form: Shift-JIS bytes with
// backslashes, a folder ending in one. Each drop replaces the list.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The engine form of a dropped path; none for a path that Shift-JIS cannot name or that is
// longer than 520 bytes (a shortened path would name another file).
std::optional<std::string> EnginePathOfDrop(std::string_view utf8Path, bool folder);

void OnDropBegin();
void OnDropFile(std::string_view utf8Path, bool folder);
void OnDropComplete();

// What scripts read: the count (at most the list's size) and the names.
uint32_t DroppedFileCount();
int64_t DroppedFileListSize();
void SetDroppedFileCount(int64_t count);
// False when index is not below the count.
bool DroppedFileName(int64_t index, std::string& name);
