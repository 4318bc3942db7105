#pragma once
// The four sources every file of the engine is found in, and the readers behind them. Memory
// files and compiler-delivered files come first; then, in a packaged game (appended data) the
// pack archives before loose files, in a development folder loose files before the packs.

#include <string_view>

#include "resource/file_ref.h"

// Fills `ref` from the first source that holds `name` (exactly as passed: lower case,
// backslashes). The kind found (1 loose, 2 pack, 3 delivered, 4 memory), or 0 when no source
// has it. With `deriveType` a loose file's type code comes from its name's ending. The pack
// directories are held in memory since registration, so a lookup opens no archive: an archive
// that cannot be opened any more is reported when the entry is read.
int LocateFile(FileRef& ref, std::string_view name, bool deriveType);

// Reads what LocateFile found: 0 with mData and mSize; a negative value after the error has
// been reported (naming `name`).
int ReadLocatedFile(FileRef& ref, std::string_view name);

// The report a caller makes for a failed LocateFile: 0 reports 104060 (not found), -1 104010
// (unreadable), -2 901040 (a pack archive cannot be opened), each fatal and naming `name`; any
// other value reports nothing.
void ReportLocateFailure(int result, std::string_view name);

// In debug mode, a note on standard error that a file a command names is in none of the
// sources and the command goes on without it (the text of 104060, with the location; no
// dialog, not fatal).
void NoteMissingFile(std::string_view name);
