#pragma once
// The script set: "ksbin\kst.kbn" (version check, variable count) and "ksbin\kst_list.kbn"
// (script count, per-script source names and values).

#include <cstdint>
#include <string_view>
#include <vector>

// Reads both files in that order: 0 ok, -1 failed (reported).
int ReadScriptSet();
// The parts, from file bytes: 0 ok, -1 reported (105000 wrong version, 901030 a script number
// not below the count, 901040 damaged).
int ParseScriptSetFile(const std::vector<uint8_t>& file);
int ParseScriptList(const std::vector<uint8_t>& file);

uint32_t ScriptCount();
// The source file name of a script, or an empty view for a number outside the list.
std::string_view ScriptSourceName(uint32_t scriptNumber);
// The per-script value at position `ordinal` (record order) of the list; 0 outside.
int32_t ScriptListValue(uint32_t ordinal);
