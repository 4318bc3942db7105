#pragma once
// The readable forms of every compiled data file, a pack directory and a save file. Each
// dumper reads its file only through bounds-checked readers: a short or damaged file is shown
// as far as it can be read, followed by a line "damaged: ..." and a false result.

#include <cstdint>
#include <span>
#include <string>

namespace ksdump {

using Bytes = std::span<const uint8_t>;

bool DumpCommandTable(Bytes file, std::string& out);
bool DumpScript(Bytes file, std::string& out);
bool DumpScriptSet(Bytes file, std::string& out);
bool DumpScriptList(Bytes file, std::string& out);
bool DumpVariables(Bytes file, std::string& out);
bool DumpLabels(Bytes file, std::string& out);
bool DumpErrorTable(Bytes file, std::string& out);
bool DumpConfig(Bytes file, std::string& out);
bool DumpSaveFile(Bytes file, std::string& out);

// The kinds of file ksdump knows, found from the name (the engine's names) or the contents.
enum class DumpKind { Unknown, CommandTable, Script, ScriptSet, ScriptList, Variables, Labels, ErrorTable, Config, Pack, Save };

DumpKind DetectDumpKind(std::string_view name, Bytes file);
bool DumpBytes(DumpKind kind, Bytes file, std::string& out);

// A whole file from disk; a pack archive lists its entries, or dumps the entry `entry` when
// one is named. False (with the reason in `out`) when it cannot be read or is damaged.
bool DumpPath(const std::string& path, const std::string& entry, std::string& out);

}  // namespace ksdump
