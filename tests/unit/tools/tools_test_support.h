#pragma once
// Helpers of the tool tests: assembling sources held in memory and reading a compiled script
// back into its records.

#include <string>
#include <utility>
#include <vector>

#include "kbnwrite/compiled_data.h"
#include "kbnwrite/script_file.h"

using namespace kbnwrite;

// Sources as (file name, text); includes resolve to the files given here, then to ksasm's own.
bool AssembleSources(const std::vector<std::pair<std::string, std::string>>& files, CompiledData& out,
                     std::vector<std::string>& errors);

// A one-file project "t.kss" whose text is `body` after a "*SYSTEM_START" line.
bool AssembleBody(const std::string& body, CompiledData& out, std::vector<std::string>& errors);

// The records of a compiled script file, unscrambled. False when the layout does not add up.
bool ReadScript(const std::vector<uint8_t>& file, ScriptData& out);

// The script of number `n` in compiled data (empty records when absent).
ScriptData ScriptOf(const CompiledData& data, int n);

// The expression bytes of argument record `arg` (index into all records of the script).
std::vector<uint8_t> ExpressionOf(const ScriptData& script, size_t arg);

// The index of the first argument record of command `command`.
size_t FirstArgOf(const ScriptData& script, size_t command);

std::string Hex(const std::vector<uint8_t>& bytes);
