#pragma once
// The texts behind error numbers: the built-in ones, which always win, and the error table
// read from "ksbin\kse.kbn".

#include <cstdint>
#include <string_view>
#include <vector>

// The built-in text of a number (Shift-JIS), or an empty view when the number has none.
std::string_view BuiltinErrorText(int32_t number);
// The text for numbers that are neither built in nor in the table.
std::string_view FallbackErrorText();

// Replaces the error table with the entries of a "kse.kbn" file. False (and an empty table)
// when the file is damaged: a count or a text that runs past the end.
bool ParseErrorTable(std::vector<uint8_t> file);
// The first table entry for the number, or an empty optional-like null view.
const std::string_view* FindErrorTableText(int32_t number);
void ClearErrorTable();
