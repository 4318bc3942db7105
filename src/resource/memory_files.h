#pragma once
// The memory-file groups: files that scripts preloaded into memory (four groups of at most 512
// entries, oldest first). They come first in every lookup.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resource/file_ref.h"

// Fills `ref` (kind 4, group, slot, type) for the first entry named `name`, groups 0 to 3 in
// order, names compared without regard to ASCII case.
bool FindMemoryFile(FileRef& ref, std::string_view name);
// 0 with a copy of the entry's bytes; -3 after reporting 104030.
int ReadMemoryFile(FileRef& ref, std::string_view name);

// The slot of `name` in `group`, or -1.
int FindMemoryFileSlot(int group, std::string_view name);
// Appends an entry to `group`; a full group first drops its oldest entry.
void AppendMemoryFile(int group, std::string name, uint8_t type, std::vector<uint8_t> data);
// Moves the entry at `slot` to the end of its group (the newest place).
void MoveMemoryFileToEnd(int group, int slot);
